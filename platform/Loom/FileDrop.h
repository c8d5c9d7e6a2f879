#pragma once

#include <QUrl>

#include <functional>

class QWidget;

namespace Loom {

/// Makes the view take dropped files and folders, and refuse anything else. Of several, the last is reported.
void acceptFileDrops(QWidget* view, std::function<void(const QUrl&)> onFile);

} // namespace Loom
