#pragma once

#include <Persistence/values/Value.h>

namespace Persistence {

/// The large values that a store keeps in files of their own. These files are read, and never written or removed.
class ExternalData {
public:
    /// The first byte of a column whose value follows, and of one that names a file.
    static constexpr char inlineMarker = 1;
    static constexpr char fileMarker = 2;

    /// The path must be canonical: a value is read only from the store's own support folder, never through a link.
    explicit ExternalData(const QString& storePath);

    /// The value that a column with a marker stands for. Throws an NSError when it names no file that can be read.
    Value resolve(const QByteArray& column) const;

private:
    QString _folder;
};

} // namespace Persistence
