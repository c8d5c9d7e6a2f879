/*
 * Turns the mode of the navigator's top page into the button's enabled state and its actions. The
 * actions just emit signals, a different one for each way of removing, and the receivers do the
 * work.
 */
#include "DeleteToolbarItem.h"

#include <Keel/Overloaded.h>

namespace Rodoriz {

namespace {

bool hasObjects(const DeleteToolbarItem::Mode& mode)
{
    // Entity and ToMany derive from Selection, so the first lambda serves both: a count of 3 gives
    // true, a count of 0 false.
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
    // Stored first, because configurationForMode reads the member.
    _mode = mode;
    setEnabled(mode && hasObjects(*mode));
    setConfiguration(configurationForMode());
}

Loom::SplitButton::Configuration DeleteToolbarItem::configurationForMode()
{
    using Choices = std::vector<SecondaryAction>;
    using Item = DeleteToolbarItem;

    // setMode disables the button in this case, but EditingToolbar::apply may enable it
    // afterwards, and a click then needs an action.
    if (!_mode)
        return {"minus", emitting(&Item::deleteObjectsRequested)};
    if (std::holds_alternative<DeleteMode::Entity>(*_mode))
        return {"minus", emitting(&Item::entityDeleteObjectRequested)};
    if (std::holds_alternative<DeleteMode::ToMany>(*_mode)) {
        return {"minus", Choices{{"Delete Objects", {}, emitting(&Item::toManyDeleteObjectsRequested)},
                                 {"Unassign Objects", {}, emitting(&Item::toManyUnassignObjectsRequested)}}};
    }
    // Only ToOne is left here.
    return {"minus", Choices{{"Delete Object", {}, emitting(&Item::toOneDeleteObjectRequested)},
                             {"Unassign Object", {}, emitting(&Item::toOneUnassignObjectRequested)}}};
}

Loom::Button::Action DeleteToolbarItem::emitting(void (DeleteToolbarItem::*signal)())
{
    return [this, signal] { Q_EMIT(this->*signal)(); };
}

} // namespace Rodoriz
