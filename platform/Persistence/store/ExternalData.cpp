#include "ExternalData.h"

#include <Persistence/values/NSError.h>

#include <QFileInfo>
#include <QRegularExpression>

namespace Persistence {

namespace {

constexpr int nameLength = 36;
/// What SQLite allows for a value inside the store.
constexpr qint64 sizeLimit = 1'000'000'000;

bool isUuid(const QString& name)
{
    static const QRegularExpression pattern(R"(\A[0-9A-Fa-f]{8}(-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}\z)");
    return pattern.match(name).hasMatch();
}

} // namespace

ExternalData::ExternalData(const QString& storePath)
{
    const QFileInfo store(storePath);
    _folder = store.path() + "/." + store.completeBaseName() + "_SUPPORT/_EXTERNAL_DATA";
}

Value ExternalData::resolve(const QByteArray& column) const
{
    if (column.startsWith(inlineMarker))
        return column.mid(1);

    const QString name = QString::fromLatin1(column.mid(1, nameLength));
    if (!column.startsWith(fileMarker) || !isUuid(name))
        throw NSError(NSCoreDataError, "A reference to external data is damaged.");

    QFile file(_folder + '/' + name);
    const QFileInfo info(file);
    // The store's path is canonical, so a link anywhere on the way out of its folder shows here.
    if (info.isFile() && !info.isSymLink() && info.canonicalPath() == _folder && info.size() <= sizeLimit
        && file.open(QIODevice::ReadOnly)) {
        const QByteArray data = file.readAll();
        if (file.error() == QFile::NoError)
            return data;
    }
    throw NSError(NSCoreDataError, QString("The external data in %1 cannot be read.").arg(file.fileName()));
}

} // namespace Persistence
