#pragma once

#include <QTemporaryDir>
#include <QUrl>

namespace Testing {

/// A folder for a test's files, which goes with all that is in it.
class TemporaryFolder {
public:
    QString path(const QString& relativePath = {}) const;
    QUrl url(const QString& relativePath = {}) const { return QUrl::fromLocalFile(path(relativePath)); }

    /// Makes the folders on the way.
    QUrl write(const QString& relativePath, const QByteArray& content = {}) const;
    /// An executable shell script.
    QUrl writeScript(const QString& relativePath, const QByteArray& commands) const;
    QByteArray read(const QString& relativePath) const;

private:
    QTemporaryDir _folder;
};

} // namespace Testing
