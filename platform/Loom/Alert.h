#pragma once

#include "Button.h"
#include "Sheet.h"

#include <vector>

namespace Loom {

/// A message with buttons, shown as a sheet. All texts are plain.
struct Alert {
    enum class Style { Warning, Critical };

    struct Choice {
        QString title;
        Button::Role role = Button::Role::Normal;
    };

    QString title;
    QString message;
    Style style = Style::Warning;
    std::vector<Choice> buttons;
    /// Below the message, quieter: why it happened, or what to do.
    QString informativeText;

    static Alert alertWith(QString title, QString message);
    static Alert critical(QString title, QString message);

    Alert& withInformativeText(QString text);

    /// From right to left; without any there is "OK". The first is the default unless it has another role. Escape
    /// presses the one with the role Cancel or the title "Cancel", or the only one.
    Alert& addButton(QString title, Button::Role role = Button::Role::Normal);

    /// Blocks the view's window and returns at once. The completion gets the index of the button that was pressed.
    void beginSheetModal(QWidget* view, Sheet::Completion completion = {}) const;
};

/// The sheet that shows an alert.
class AlertSheet : public Sheet {
public:
    explicit AlertSheet(Alert alert);

    const Alert& alert() const { return _alert; }

    void reject() override;

private:
    Alert _alert;
};

} // namespace Loom
