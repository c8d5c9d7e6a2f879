/*
 * Finds models by the type that the file system reports for the location and for each path below
 * it. A path whose type cannot be read is skipped, while a failure on the location itself reaches
 * the caller.
 */
#include "ModelFile.h"

#include <Keel/ExceptionError.h>

#include <QDir>

namespace Rodoriz {

using Keel::UTType;

namespace {

bool isModel(const QUrl& url, const OrvSetup::FileSystem& fs)
{
    try {
        const UTType type = fs.typeOfItem(url);
        return type.conformsTo(UTType::coreDataCompiledModel()) || type.conformsTo(UTType::coreDataModel());
    } catch (const Keel::ExceptionError&) {
        return false;
    }
}

} // namespace

std::vector<ModelFile> ModelFile::modelFiles(const std::optional<QUrl>& location, const OrvSetup::FileSystem& fs)
{
    if (!location)
        return {};
    const UTType type = fs.typeOfItem(*location);
    // Tested before the walk, so the contents of a compiled model chosen as the location are not
    // offered separately.
    if (type.conformsTo(UTType::coreDataCompiledModel()))
        return {{*location}};

    std::vector<ModelFile> files;
    for (const QString& subpath : fs.subpathsOfDirectory(location->toLocalFile())) {
        if (ModelFile file{*location, subpath}; isModel(file.fileUrl(), fs))
            files.push_back(std::move(file));
    }
    if (files.empty() && type.conformsTo(UTType::coreDataModel()))
        return {{*location}};
    return files;
}

QUrl ModelFile::fileUrl() const
{
    // For example, url /a/b with relativePath c/d.mom gives /a/b/c/d.mom.
    return relativePath ? QUrl::fromLocalFile(QDir::cleanPath(url.toLocalFile() + '/' + *relativePath)) : url;
}

} // namespace Rodoriz
