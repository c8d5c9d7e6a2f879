#pragma once

#include "ContextChangesConsuming.h"
#include "HasGraphRequest.h"
#include "ObjectGraphRequest.h"

#include <Keel/Weak.h>
#include <Loom/ContainerView.h>
#include <OrvUIControls/UtilsPresenting.h>

namespace OrvUIObject {
class ObjectController;
}

namespace OrvUIGraph {

/// The page of a to-one relationship: the editor of the related object, or a placeholder while there is none.
class ToOneVC final : public Loom::ViewController, public ContextChangesConsuming, public HasGraphRequest {
    Q_OBJECT

public:
    ToOneVC();
    ~ToOneVC() override;

    Keel::Weak<OrvUIControls::UtilsPresenting> utilsPresenter;

    const ToOneRequestRef& request() const { return _request; }
    void setRequest(ToOneRequestRef request);
    GraphRequestRef graphRequest() const override { return _request; }

    void contextDidChange(const CoreDataChanges&) override { update(); }
    void contextDidSave(const CoreDataChanges&) override { update(); }

Q_SIGNALS:
    /// These two come with the object that is shown.
    void relationshipChosen(const OrvUIGraph::NSRelationshipDescription* relationship,
                            const OrvUIGraph::ObjectRef& object);
    void fetchedPropertyChosen(const OrvUIGraph::ObjectRef& object,
                               const OrvUIGraph::NSFetchedPropertyDescription* property);
    /// One of these three at every update.
    void willShowObject();
    void willShowPlaceholder();
    void willShowNothing();
    /// The placeholder's select button, with the request's object and relationship.
    void pickerWanted(const OrvUIGraph::ObjectRef& object, const OrvUIGraph::NSRelationshipDescription* relationship);

protected:
    void loadView() override;
    void viewDidLoad() override { update(); }

private:
    void update();
    void showNothing();
    void showPlaceholder();
    void show(const ObjectRef& object, const NSEntityDescription* entity);
    void dropObjectController();

    std::unique_ptr<Loom::ViewController> makePlaceholder();
    std::unique_ptr<OrvUIObject::ObjectController> makeObjectController();

    ToOneRequestRef _request;
    /// What edits go into. It trails the request's related object until the next update.
    ObjectRef _shownObject;
    std::unique_ptr<OrvUIObject::ObjectController> _objectController;
    std::unique_ptr<Loom::ViewController> _placeholder;
    Loom::ContainerView* _container = nullptr; // The view.
};

} // namespace OrvUIGraph
