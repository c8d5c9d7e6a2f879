/*
 * Opens a file panel as a sheet on the active window, reads the chosen file whole, and gives
 * either its bytes to the callback or the reason for the failure to an alert. The outcome travels
 * as a variant, so just one of the two happens, and a cancelled panel does neither.
 */
#include "FileContents.h"

#include <Loom/Alert.h>
#include <Loom/FilePanel.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>

namespace OrvUIControls {

/// The most that SQLite puts into one row.
constexpr qint64 largestValue = 1'000'000'000;

/// The bytes, or why they cannot be had.
static std::variant<QByteArray, QString> readFile(const QString& path)
{
    const QFileInfo info(path);
    // A pipe or a device might never end.
    if (info.exists() && !info.isFile())
        return QString("It is not a regular file.");
    if (info.size() > largestValue)
        return QString("It is too large for a store.");

    QFile file(path);
    const auto contents = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // A failed open leaves its error in the file too, so this one check covers opening and
    // reading. An empty file passes it and gives an empty array.
    if (file.error() != QFile::NoError)
        return file.errorString();
    return contents;
}

void chooseFileContents(const std::function<void(const QByteArray&)>& onContents)
{
    auto* window = QApplication::activeWindow();
    Loom::OpenPanel().beginSheetModal(window, [window, onContents](const std::optional<QUrl>& url) {
        if (!url)
            return;
        const auto result = readFile(url->toLocalFile());
        if (const auto* contents = std::get_if<QByteArray>(&result))
            onContents(*contents);
        else
            Loom::Alert::alertWith("Unable to read “" + url->fileName() + "”", std::get<QString>(result))
                .beginSheetModal(window);
    });
}

} // namespace OrvUIControls
