/*
 * Shows open and save dialogs that do not block the caller and reports the outcome through a
 * completion. Both panels get their dialog from makeDialog(), which wires up its result and its
 * deletion, then set their own options and open it. FileDialog adds packages, folders that are
 * chosen like files; without patterns it acts as a plain file dialog, which is how the save panel
 * uses it.
 */
#include "FilePanel.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace Loom {
namespace {

/// Takes a package as one file, where Qt's dialog would only go into the folder.
class FileDialog final : public QFileDialog {
public:
    FileDialog(QWidget* parent, const QString& title)
        : QFileDialog(parent, title)
    {}

    void setPackages(const QStringList& patterns)
    {
        for (const QString& pattern : patterns)
            _packages.push_back(QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive));
        // Covers the ways into a folder that do not pass through accept().
        connect(this, &QFileDialog::directoryEntered, this, [this](const QString& folder) {
            if (isPackage(folder))
                choose(folder);
        });
    }

    QStringList chosenFiles() const { return _package ? QStringList(*_package) : selectedFiles(); }

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (files.size() == 1 && isPackage(files.front()))
            return choose(files.front());
        QFileDialog::accept();
    }

private:
    bool isPackage(const QString& path) const
    {
        const QFileInfo folder(path);
        // A regular file with a matching name is no package and takes the usual way.
        return folder.isDir() && std::ranges::any_of(_packages, [&](const QRegularExpression& pattern) {
                   return pattern.match(folder.fileName()).hasMatch();
               });
    }

    void choose(const QString& package)
    {
        // Set before done(), which emits finished(): the handler there reads chosenFiles(), and
        // this path takes precedence over the dialog's selection.
        _package = package;
        // Not accept(), which would go into the folder.
        done(QDialog::Accepted);
    }

    std::vector<QRegularExpression> _packages;
    std::optional<QString> _package;
};

FileDialog* makeDialog(QWidget* view, const QString& title, FilePanelCompletion completion)
{
    auto* dialog = new FileDialog(view ? view->window() : nullptr, title);
    // The deletion waits for the event loop, so the handler connected below can still read the
    // dialog although this slot runs first.
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    // With the view as context, the connection ends with the view, and the completion cannot run
    // into something already destroyed along with it. Without a view, the dialog itself takes that
    // part.
    QObject::connect(
        dialog, &QDialog::finished, view ? view : dialog, [dialog, completion = std::move(completion)](int result) {
            const QStringList files = result == QDialog::Accepted ? dialog->chosenFiles() : QStringList();
            // A cancelled dialog gives an empty list, which becomes nothing; otherwise only the
            // first path is passed on.
            if (completion)
                completion(files.isEmpty() ? std::nullopt : std::optional(QUrl::fromLocalFile(files.first())));
        });
    return dialog;
}

/// The folder, or the folder of the file.
void startAt(QFileDialog& dialog, const QUrl& location)
{
    // An empty location is not a local file either, and leaves the dialog's own starting folder.
    if (!location.isLocalFile())
        return;
    const QFileInfo start(location.toLocalFile());
    dialog.setDirectory(start.isDir() ? start.absoluteFilePath() : start.absolutePath());
}

} // namespace

void OpenPanel::beginSheetModal(QWidget* view, FilePanelCompletion completion) const
{
    FileDialog* dialog = makeDialog(view, title, std::move(completion));
    dialog->setFileMode(QFileDialog::ExistingFile);
    if (!nameFilters.isEmpty())
        dialog->setNameFilters(nameFilters);
    startAt(*dialog, location);
    // Only now: the dialog may start in a package's folder.
    dialog->setPackages(packages);
    dialog->open();
}

void SavePanel::beginSheetModal(QWidget* view, FilePanelCompletion completion) const
{
    QFileDialog* dialog = makeDialog(view, title, std::move(completion));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    startAt(*dialog, location);
    if (!prompt.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, prompt);
    if (!nameFieldLabel.isEmpty())
        dialog->setLabelText(QFileDialog::FileName, nameFieldLabel);
    dialog->selectFile(nameFieldStringValue);
    dialog->open();
}

} // namespace Loom
