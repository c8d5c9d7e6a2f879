#include "DeleteToolbarItem.h"

#include <Keel/Overloaded.h>

namespace Rodoriz {

namespace {

bool hasObjects(const DeleteToolbarItem::Mode& mode)
{
    return std::visit(
        Keel::Overloaded{[](const DeleteMode::Selection& selection) { return selection.numberOfSelectedObjects > 0; },
                         [](const DeleteMode::ToOne& toOne) { return toOne.hasRelatedObject; }},
        mode);
}

} // namespace

DeleteToolbarItem::DeleteToolbarItem()
    : SplitButton("Delete Object")
{
    setObjectName(identifier);
    setConfiguration({.symbolName = "minus"});
    setEnabled(false);
}

void DeleteToolbarItem::setMode(std::optional<Mode> mode)
{
    _mode = mode;
    setEnabled(mode && hasObjects(*mode));
    setConfiguration(configurationForMode());
}

Loom::SplitButton::Configuration DeleteToolbarItem::configurationForMode() const
{
    using Choices = std::vector<SecondaryAction>;

    if (!_mode)
        return {"minus", onDeleteObjects};
    if (std::holds_alternative<DeleteMode::Entity>(*_mode))
        return {"minus", onEntityDeleteObject};
    if (std::holds_alternative<DeleteMode::ToMany>(*_mode)) {
        return {"minus", Choices{{"Delete Objects", {}, onToManyDeleteObjects},
                                 {"Unassign Objects", {}, onToManyUnassignObjects}}};
    }
    return {"minus",
            Choices{{"Delete Object", {}, onToOneDeleteObject}, {"Unassign Object", {}, onToOneUnassignObject}}};
}

} // namespace Rodoriz
