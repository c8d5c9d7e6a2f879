#pragma once

#include <Loom/TableRow.h>
#include <OrvKit/State.h>

#include <QPainterPath>

namespace OrvUIObjects {

/// Paints the background of one row in the colour of its object's state. It is no widget.
class ObjectRowView {
public:
    OrvKit::StateSnapshot snapshot = OrvKit::StateSnapshot::neutral();

    /// Inset and rounded, with adjacent selected rows joined into one block; the plain bounds in a table that is wider
    /// than its view.
    static QPainterPath shape(const Loom::TableRow& row);

    void paint(QPainter& painter, const Loom::TableRow& row) const;
    void prepareForReuse() { snapshot = OrvKit::StateSnapshot::neutral(); }
};

} // namespace OrvUIObjects
