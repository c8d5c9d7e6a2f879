/*
 * Fills a capsule behind a label whose text comes from a count; the fixed dark text goes with the
 * fixed pale fill.
 */
#include "FooterDetails.h"

#include "ViolationCells.h"

#include <Loom/Layout.h>

#include <QPainter>

namespace OrvUIInspector {

FooterDetails::FooterDetails()
    : _titleLabel(new Loom::Label)
{
    _titleLabel->setTextColor(QColor(0x12, 0x3a, 0x5e));
    Loom::Row{_titleLabel}.margins({10, 3, 10, 3}).attachTo(this);
}

void FooterDetails::setNumberOfConstraintViolations(qint64 count)
{
    _titleLabel->setText(constraintViolationsText(count));
}

void FooterDetails::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0.85015804F, 0.93609583F, 1));
    // Half the height as the radius makes both ends half circles: a height of 20 gives 10.
    painter.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
}

} // namespace OrvUIInspector
