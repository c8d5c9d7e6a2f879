#pragma once

#include "ObjectsController.h"

#include <Loom/ContainerView.h>
#include <OrvKit/ContextObserver.h>

namespace OrvUIObjects {

/// A table of candidates from which the user picks objects. Its cells cannot be typed in.
class ObjectsSelectorVC final : public Loom::ViewController {
public:
    struct Request {
        enum class Selection { Single, Multiple };

        Request(ContextRef context, const NSEntityDescription* entity, PredicateRef predicate,
                Selection selection = Selection::Multiple);
        /// The candidates for a relationship of an object, which must have a context. Where the inverse is to-one,
        /// those that are related to the object already are left out.
        Request(const ObjectRef& object, const NSRelationshipDescription* relation);

        ContextRef context;
        const NSEntityDescription* entity;
        PredicateRef predicate;
        bool allowsMultipleSelection;
    };

    const std::optional<Request>& request() const { return _request; }
    void setRequest(std::optional<Request> request);

    /// The view must be loaded.
    ObjectList selectedObjects() const { return _objectsController.selectedObjects(); }

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void applyRequest();

    ObjectsController _objectsController;
    std::optional<Request> _request;
    /// The utilities of a right click change objects here too, and nobody else tells this table.
    std::optional<OrvKit::ContextObserver> _observer;
    Loom::ContainerView* _objectsContainer = nullptr; // The view.
};

} // namespace OrvUIObjects
