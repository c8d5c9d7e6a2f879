/*
 * Builds alerts as plain values through chained calls, and lays each one out as a sheet. The sheet
 * keeps its own copy of the alert, and button positions in that copy serve as results: a click
 * ends the sheet with its index, and reject() ends it with the index that cancelIndex() finds.
 */
#include "Alert.h"

#include "ImageView.h"
#include "Label.h"
#include "Layout.h"

namespace Loom {
namespace {

constexpr int textWidth = 360;

// Gives the first button that matches. The size test makes a lone button match whatever its title
// or role; two buttons without a cancel give nothing.
std::optional<int> cancelIndex(const Alert& alert)
{
    const auto found = std::ranges::find_if(alert.buttons, [&](const Alert::Choice& choice) {
        return choice.role == Button::Role::Cancel || choice.title == "Cancel" || alert.buttons.size() == 1;
    });
    return found == alert.buttons.end() ? std::nullopt : std::optional<int>(found - alert.buttons.begin());
}

Label* makeText(const QString& text, const QFont& font)
{
    Label* label = Label::wrapping(text, font);
    label->setPreferredMaxLayoutWidth(textWidth);
    // An empty text gets height 0 instead of the height of a blank line.
    label->setFixedSize(textWidth, text.isEmpty() ? 0 : label->sizeHint().height());
    return label;
}

} // namespace

Alert Alert::alertWith(QString title, QString message)
{
    return {std::move(title), std::move(message), Style::Warning};
}

Alert Alert::critical(QString title, QString message)
{
    return {std::move(title), std::move(message), Style::Critical};
}

Alert& Alert::withInformativeText(QString text)
{
    informativeText = std::move(text);
    return *this;
}

Alert& Alert::addButton(QString title, Button::Role role)
{
    buttons.push_back({std::move(title), role});
    return *this;
}

void Alert::beginSheetModal(QWidget* view, Sheet::Completion completion) const
{
    (new AlertSheet(*this))->begin(view, std::move(completion));
}

AlertSheet::AlertSheet(Alert alert)
    : _alert(std::move(alert))
{
    // Guarantees at least one button, which front() and the focus choice below depend on.
    if (_alert.buttons.empty())
        _alert.addButton("OK");
    setAccessibleName(_alert.title);
    setAccessibleDescription(_alert.informativeText.isEmpty() ? _alert.message
                                                              : _alert.message + '\n' + _alert.informativeText);

    auto* buttonRow = Row{stretch()}.makeView();
    std::vector<Button*> buttons(_alert.buttons.size());
    // Runs backwards because the row fills from left to right after its stretch: the last button
    // is added first, and index 0 ends up rightmost. Each lambda captures the index in the alert,
    // not the place in the row.
    for (int index = std::ssize(buttons) - 1; index >= 0; --index) {
        const auto& [title, role] = _alert.buttons[index];
        buttons[index] = new Button(title, [this, index] { end(index); });
        // Only a Normal first button is promoted to Default; an explicit role such as Destructive
        // stays.
        buttons[index]->setRole(index == 0 && role == Button::Role::Normal ? Button::Role::Default : role);
        buttonRow->layout()->addWidget(buttons[index]);
    }

    const QIcon icon = _alert.style == Alert::Style::Critical
                           ? Symbol("exclamationmark.circle.fill").icon(Colors::systemRed())
                           : Symbol("exclamationmark.triangle.fill").icon(Colors::systemOrange());
    Label* informative = makeText(_alert.informativeText, Fonts::body());
    informative->setTextColor(Colors::secondaryLabel());
    informative->setHidden(_alert.informativeText.isEmpty());
    const Box texts =
        Column{makeText(_alert.title, Fonts::headline()), makeText(_alert.message, Fonts::body()), informative}.spacing(
            6);
    Column{Row{aligned(new ImageView(icon, 32), Qt::AlignTop), texts}.spacing(16), buttonRow}
        .spacing(layoutMargin)
        .margins(layoutMargin)
        .attachTo(this)
        ->setSizeConstraint(QLayout::SetFixedSize);

    // No single key may destroy anything.
    const bool isDestructive = buttons.front()->role() == Button::Role::Destructive;
    // With a destructive "Delete" at 0 and "Cancel" at 1, the focus goes to 1.
    buttons[isDestructive ? cancelIndex(_alert).value_or(0) : 0]->setFocus();
}

void AlertSheet::reject()
{
    // Without a cancel button the sheet stays open.
    if (const auto index = cancelIndex(_alert))
        end(*index);
}

} // namespace Loom
