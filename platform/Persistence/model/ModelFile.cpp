/*
 * Reads a whole model file into memory after checking that it is a plain file of at most 32 MiB.
 */
#include "ModelFile.h"

#include <Persistence/values/NSError.h>

#include <QFile>
#include <QFileInfo>

namespace Persistence {

QByteArray contentsOfModelFile(const QString& path)
{
    // The models of the largest applications take a few megabytes.
    constexpr qint64 maximumSize = 32 << 20;

    const QFileInfo info(path);
    if (!info.isFile())
        throw NSError(NSCoreDataError, info.exists() ? "It is not a file." : "There is no such file.");
    if (info.size() > maximumSize)
        throw NSError(NSCoreDataError, "The file is too large to be a model.");

    QFile file(path);
    // Reads no more than the size checked above, even if the file has grown since. A failed open
    // gives empty contents, and error() then reports it.
    QByteArray contents = file.open(QIODevice::ReadOnly) ? file.read(info.size()) : QByteArray();
    if (file.error() != QFile::NoError)
        throw NSError(NSCoreDataError, QStringLiteral("The file cannot be read: %1.").arg(file.errorString()));
    return contents;
}

} // namespace Persistence
