/*
 * Answers from QFileInfo and QDir: one function sorts a single item into a type, the other walks a
 * folder recursively into one shared list.
 */
#include "FileManager.h"

#include "ExceptionError.h"

#include <QDir>
#include <QFileInfo>

namespace Keel::FileManager {

namespace {

void collectSubpaths(const QString& folder, const QString& prefix, QStringList& subpaths)
{
    // System brings in broken links too, and without NoDotAndDotDot the walk would enter the
    // folder itself again.
    const auto everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const auto& entry : QDir(folder).entryInfoList(everything, QDir::Name)) {
        const QString subpath = prefix + entry.fileName();
        subpaths.append(subpath);
        // isDir() is also true for a link to a folder, and following one that points to a parent
        // would lead round in circles.
        if (entry.isDir() && !entry.isSymLink())
            collectSubpaths(entry.filePath(), subpath + '/', subpaths);
    }
}

} // namespace

UTType typeOfItem(const QUrl& url)
{
    // A URL that is not local gives an empty path, which then throws as missing; so does a link
    // whose target is gone.
    const QFileInfo item(url.toLocalFile());
    if (!item.exists())
        throw ExceptionError(QString("There is no file or folder at %1.").arg(url.toString(QUrl::PreferLocalFile)));

    // The URL of a folder may end in a slash.
    const QString path = QDir::cleanPath(item.filePath());
    if (item.isDir())
        return path.endsWith(".xcdatamodel", Qt::CaseInsensitive) ? UTType::coreDataModel() : UTType::folder();
    if (item.isFile() && path.endsWith(".mom", Qt::CaseInsensitive))
        return UTType::coreDataCompiledModel();
    return UTType::data();
}

QStringList subpathsOfDirectory(const QString& path)
{
    const QFileInfo folder(path);
    if (!folder.isDir() || !folder.isReadable())
        throw ExceptionError(QString("There is no readable folder at %1.").arg(path));

    QStringList subpaths;
    collectSubpaths(path, {}, subpaths);
    return subpaths;
}

} // namespace Keel::FileManager
