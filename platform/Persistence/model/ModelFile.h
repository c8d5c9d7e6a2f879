#pragma once

#include <QByteArray>
#include <QString>

namespace Persistence {

/// The bytes of a compiled model or of a source's XML. Throws an NSError when the path is not a readable plain file
/// of a size that a model can have.
QByteArray contentsOfModelFile(const QString& path);

} // namespace Persistence
