/*
 * Maps a change state to the tint of a normal or a selected background. The overloads funnel into
 * the one for a plain snapshot: a bare state is wrapped, and a unified snapshot is flattened to
 * one state first. There hue picks the colour, and the caller adds its own fallback and alpha.
 */
#include "StateColors.h"

namespace OrvKitUI {

namespace {

using Loom::Color;
using OrvKit::State;

/// Nothing for a state that is not marked.
std::optional<Color> hue(const OrvKit::StateSnapshot& snapshot)
{
    // Checked first, so an inserted object with this flag is red, not green.
    if (snapshot.hasWarnings)
        return Loom::Colors::systemRed();
    if (snapshot.state == State::Inserted)
        return Loom::Colors::systemGreen();
    if (snapshot.state == State::Updated)
        return Loom::Colors::systemBlue();
    return std::nullopt;
}

/// Objects whose states differ look like unmodified ones.
OrvKit::StateSnapshot flattened(const OrvKit::UnifiedSnapshot& snapshot)
{
    // The error flag survives the flattening, so mixed objects with errors are still red. value()
    // is read only when the states agree.
    return {snapshot.state.isMultipleValues() ? State::Unmodified : snapshot.state.value(), snapshot.hasErrors};
}

} // namespace

Color backgroundColor(State state)
{
    return backgroundColor(OrvKit::StateSnapshot{state});
}

Color backgroundColor(const OrvKit::StateSnapshot& snapshot)
{
    const auto color = hue(snapshot);
    return color ? color->withAlpha(0.1) : Loom::Colors::controlBackground();
}

Color backgroundColor(const OrvKit::UnifiedState& state)
{
    return backgroundColor(OrvKit::UnifiedSnapshot{state});
}

Color backgroundColor(const OrvKit::UnifiedSnapshot& snapshot)
{
    return backgroundColor(flattened(snapshot));
}

Color selectedBackgroundColor(State state)
{
    return selectedBackgroundColor(OrvKit::StateSnapshot{state});
}

Color selectedBackgroundColor(const OrvKit::StateSnapshot& snapshot)
{
    // Unlike the normal background, an unmarked state is tinted too, with gray.
    return hue(snapshot).value_or(Loom::Colors::systemGray()).withAlpha(0.5).blended(0.3, QColor(Qt::black));
}

Color selectedBackgroundColor(const OrvKit::UnifiedState& state)
{
    return selectedBackgroundColor(OrvKit::UnifiedSnapshot{state});
}

Color selectedBackgroundColor(const OrvKit::UnifiedSnapshot& snapshot)
{
    return selectedBackgroundColor(flattened(snapshot));
}

} // namespace OrvKitUI
