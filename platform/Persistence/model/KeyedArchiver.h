#pragma once

#include <Persistence/values/PropertyList.h>
#include <Persistence/values/Value.h>

#include <QStringList>

#include <optional>

namespace Persistence {

/// Collects the objects of a keyed archive and writes them as a binary property list.
class KeyedArchiver {
public:
    using Uid = PropertyList::Uid;

    /// A reference to an object that is defined later, which is how cycles are written.
    Uid reserve();
    /// The classes are the object's own and then its ancestors, without NSObject.
    void define(Uid uid, const QStringList& classes, PropertyList::Dictionary keys);

    Uid addObject(const QStringList& classes, PropertyList::Dictionary keys);
    /// Nil for nothing.
    Uid addString(const std::optional<QString>& text);
    Uid addArray(PropertyList::Array elements);
    Uid addSet(PropertyList::Array elements);
    Uid addDictionary(const std::vector<std::pair<QString, Uid>>& entries);
    /// Managed objects have no archived form, and become nil.
    Uid addValue(const Value& value);

    QByteArray encodedData(Uid root) const;

private:
    Uid add(PropertyList node);
    Uid addClass(QStringList classes);

    PropertyList::Array _objects{"$null"};
    std::map<QString, Uid> _classes;
};

} // namespace Persistence
