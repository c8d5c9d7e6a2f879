#pragma once

#include <QRect>

class QPainter;

namespace Loom {

/// What it takes to paint the background of one row.
struct TableRow {
    /// How far a rounded background stays from the sides. The outer columns keep their text inside it.
    static constexpr int inset = 10;

    int index = 0;
    /// As wide as the view, or as the columns when they are wider.
    QRect bounds;
    bool isSelected = false;
    bool isPreviousRowSelected = false;
    bool isNextRowSelected = false;
    /// The view, or its cell editor, has the focus.
    bool isEmphasized = false;
    bool isWiderThanView = false;
};

/// The usual background: nothing, or a rounded selection.
void paintStandardRow(QPainter& painter, const TableRow& row);

} // namespace Loom
