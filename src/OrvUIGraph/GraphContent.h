#pragma once

#include "ContextChangesConsuming.h"

#include <QString>

#include <optional>

namespace Loom {
class ViewController;
}

namespace OrvUIGraph {

/// One page of the stack, of either kind. It refers to the page and does not own it.
/// What a page of one kind cannot do does nothing there.
class GraphContent final : public ContextChangesConsuming {
public:
    /// Any controller but a page is a programming error.
    explicit GraphContent(Loom::ViewController* controller);

    Loom::ViewController* controller() const;
    /// Null for a page of the other kind.
    GraphObjectsController* objects() const { return _objects; }
    ToOneVC* toOne() const { return _toOne; }

    GraphRequestRef graphRequest() const;
    /// The page must have a request.
    GraphState makeGraphState() const;

    void insertObject() const;
    /// The selected objects, or the related object of a to-one page.
    void deleteObjects() const;
    void applyFilter(const std::optional<QString>& filter) const;
    void refresh() const;

    void contextDidChange(const CoreDataChanges& changes) override;
    void contextDidSave(const CoreDataChanges& changes) override;

    bool operator==(const GraphContent& other) const { return controller() == other.controller(); }

private:
    template <typename Role>
    Role* pageAs() const;

    GraphObjectsController* _objects;
    ToOneVC* _toOne;
};

} // namespace OrvUIGraph
