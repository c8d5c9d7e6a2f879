#pragma once

#include "ValueTree.h"

#include <Keel/Date.h>

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <variant>
#include <vector>

namespace Persistence {

/// How a keyed archive refers to one of its objects; 0 is nil.
struct PropertyListUid {
    quint64 index = 0;

    bool operator==(const PropertyListUid&) const = default;
};

/// One node of a property list, with everything below it. Immutable and cheap to copy.
class PropertyList
    : public ValueTree<PropertyList, bool, qint64, double, QString, QByteArray, Keel::Date, PropertyListUid> {
public:
    using Uid = PropertyListUid;
    using ValueTree::ValueTree;

    /// Reads the binary form. The bytes are untrusted: whatever is damaged, cyclic, nested too deeply or far larger
    /// than the file once its shared parts are counted each time throws an NSError.
    static PropertyList fromBinary(const QByteArray& data);
    QByteArray toBinary() const;

    /// An empty node when this is no dictionary or lacks the key.
    const PropertyList& operator[](const QString& key) const;
};

} // namespace Persistence
