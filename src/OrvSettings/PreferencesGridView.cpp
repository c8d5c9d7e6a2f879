/*
 * Lays out a preferences pane as a grid whose first column has a fixed width and right-aligned
 * labels, so each pane splits at the same place.
 */
#include "PreferencesGridView.h"

#include <Loom/Label.h>
#include <Loom/Layout.h>

namespace OrvSettings {

PreferencesGridView::PreferencesGridView()
{
    setFixedWidth(700);
    setColumnWidth(0, 340);
    setColumnPlacement(0, Qt::AlignRight);
}

int PreferencesGridView::addRow(const QString& label, QWidget* control)
{
    return GridView::addRow({new Loom::Label(label), control});
}

int PreferencesGridView::addRow(QWidget* control)
{
    // The null label leaves the first column empty, which keeps the control in line with the
    // labelled ones.
    return GridView::addRow({nullptr, control});
}

QWidget* PreferencesGridView::makePaneView()
{
    return Loom::Column{this, Loom::stretch()}.spacing(0).margins(Loom::layoutMargin).makeView();
}

} // namespace OrvSettings
