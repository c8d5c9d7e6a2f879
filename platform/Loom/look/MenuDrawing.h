#pragma once

#include <QStyleOption>

namespace Loom {

/// From the size of the item's title.
QSize menuItemSize(const QStyleOptionMenuItem& item, const QSize& titleSize);

void drawMenuItem(QPainter& painter, const QStyleOptionMenuItem& item);
void drawMenuBarItem(QPainter& painter, const QStyleOptionMenuItem& item);

} // namespace Loom
