#pragma once

#include <Loom/GridView.h>

namespace OrvSettings {

/// The form of a pane: labels against their controls, in the same place in every pane.
class PreferencesGridView final : public Loom::GridView {
public:
    PreferencesGridView();

    /// Both take ownership of the control.
    int addRow(const QString& label, QWidget* control);
    int addRow(QWidget* control);

    /// A new view around the form, with the margins of a window.
    QWidget* makePaneView();
};

} // namespace OrvSettings
