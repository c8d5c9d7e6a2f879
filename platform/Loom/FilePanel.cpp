#include "FilePanel.h"

#include <QFileDialog>

namespace Loom {
namespace {

QFileDialog* makeDialog(QWidget* view, const QString& title, FilePanelCompletion completion)
{
    auto* dialog = new QFileDialog(view ? view->window() : nullptr, title);
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    QObject::connect(
        dialog, &QDialog::finished, view ? view : dialog, [dialog, completion = std::move(completion)](int result) {
            const QStringList files = result == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
            if (completion)
                completion(files.isEmpty() ? std::nullopt : std::optional(QUrl::fromLocalFile(files.first())));
        });
    return dialog;
}

/// The folder, or the folder of the file.
void startAt(QFileDialog& dialog, const QUrl& location)
{
    if (!location.isLocalFile())
        return;
    const QFileInfo start(location.toLocalFile());
    dialog.setDirectory(start.isDir() ? start.absoluteFilePath() : start.absolutePath());
}

} // namespace

void OpenPanel::beginSheetModal(QWidget* view, FilePanelCompletion completion) const
{
    QFileDialog* dialog = makeDialog(view, title, std::move(completion));
    dialog->setFileMode(QFileDialog::ExistingFile);
    if (!nameFilters.isEmpty())
        dialog->setNameFilters(nameFilters);
    startAt(*dialog, location);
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
