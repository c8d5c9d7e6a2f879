/*
 * Turns an optional id configuration into the title and tint of a small badge, both set afresh at
 * every assignment.
 */
#include "ObjectIDButton.h"

#include "StateColors.h"

#include <Keel/Overloaded.h>

namespace OrvKitUI {

ObjectIDButton::ObjectIDButton()
{
    setControlSize(ControlSize::Small);
    setElideMode(Qt::ElideMiddle);
    setFocusPolicy(Qt::NoFocus);
}

void ObjectIDButton::setIdConfiguration(std::optional<IdConfiguration> configuration)
{
    _idConfiguration = std::move(configuration);
    // Without a configuration the title and tint of the last object are cleared, so neither
    // outlives it.
    if (!_idConfiguration) {
        setTitle({});
        setTintColor(std::nullopt);
        return;
    }

    const Keel::Overloaded titleOf{
        [](const SingleIdConfiguration& single) { return single.id; },
        [](const MultipleIdConfiguration& multiple) { return QString("%1 ids").arg(multiple.count); },
    };
    setTitle(std::visit(titleOf, *_idConfiguration));
    // The generic lambda fits both alternatives because each has a snapshot.
    setTintColor(std::visit([](const auto& ids) { return backgroundColor(ids.snapshot); }, *_idConfiguration));
}

} // namespace OrvKitUI
