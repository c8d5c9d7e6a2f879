#pragma once

#include <QObject>
#include <QUrl>

class QWidget;

namespace Loom {

/// Makes a view take dropped files and folders, and refuse anything else. It belongs to the view.
class FileDrop final : public QObject {
    Q_OBJECT

public:
    explicit FileDrop(QWidget* view);

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    /// Of several, the last.
    void fileDropped(const QUrl& file);
};

/// Connect to what it returns: `connect(acceptFileDrops(this), &FileDrop::fileDropped, this, …)`.
FileDrop* acceptFileDrops(QWidget* view);

} // namespace Loom
