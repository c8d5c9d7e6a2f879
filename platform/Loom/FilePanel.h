#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

namespace Loom {

/// Gets the chosen file, or nothing when the user cancels. It is not called when the view goes first.
using FilePanelCompletion = std::function<void(const std::optional<QUrl>&)>;

/// Asks for one existing file.
struct OpenPanel {
    QString title;
    /// Where it starts: a folder, or a file in it.
    QUrl location;
    /// Such as "Stores (*.sqlite)". Without any, all files are offered.
    QStringList nameFilters;
    /// Folders that stand for one file, such as "*.app": choosing or opening one chooses it.
    QStringList packages;

    /// Blocks the view's window and returns at once.
    void beginSheetModal(QWidget* view, FilePanelCompletion completion) const;
};

/// Asks where to put a file, and for consent if that would replace one.
struct SavePanel {
    QString title;
    /// Where it starts: a folder, or a file in it.
    QUrl location;
    QString prompt;
    QString nameFieldLabel;
    QString nameFieldStringValue;

    /// Blocks the view's window and returns at once.
    void beginSheetModal(QWidget* view, FilePanelCompletion completion) const;
};

} // namespace Loom
