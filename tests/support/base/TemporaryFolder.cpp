/*
 * Reads and writes test files by paths relative to one temporary folder, and throws a
 * Keel::ExceptionError when a file cannot be opened or fully written.
 */
#include "TemporaryFolder.h"

#include <Keel/ExceptionError.h>

#include <QFileInfo>

namespace Testing {

QString TemporaryFolder::path(const QString& relativePath) const
{
    return relativePath.isEmpty() ? _folder.path() : _folder.filePath(relativePath);
}

QUrl TemporaryFolder::write(const QString& relativePath, const QByteArray& content) const
{
    QFile file(path(relativePath));
    // QFile does not create missing folders, so without this "a/b.txt" could not be opened in a
    // new folder.
    QDir().mkpath(QFileInfo(file).path());
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw Keel::ExceptionError("Cannot write " + file.fileName());
    return url(relativePath);
}

QUrl TemporaryFolder::writeScript(const QString& relativePath, const QByteArray& commands) const
{
    QUrl script = write(relativePath, "#!/bin/sh\n" + commands + '\n');
    // write() has closed the file by now; the owner's execute bit lets it be started as a program.
    QFile::setPermissions(path(relativePath), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

QByteArray TemporaryFolder::read(const QString& relativePath) const
{
    QFile file(path(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        throw Keel::ExceptionError("Cannot read " + file.fileName());
    return file.readAll();
}

} // namespace Testing
