/*
 * Puts a display text into a table cell in the manner its role calls for.
 */
#include "DisplayText.h"

namespace OrvUIControls {

Loom::Color DisplayText::color() const
{
    return role == Role::Placeholder ? Loom::Colors::placeholderText() : Loom::Colors::label();
}

void DisplayText::showIn(Loom::TextCell& cell) const
{
    cell.text = role == Role::Value ? text : QString();
    cell.placeholder = role == Role::Placeholder ? text : QString();
}

void DisplayText::showIn(Loom::ButtonCell& cell) const
{
    // Both roles use the title here, so only the colour tells them apart.
    cell.title = text;
    cell.titleColor = color();
}

} // namespace OrvUIControls
