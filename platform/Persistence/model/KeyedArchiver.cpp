/*
 * Builds the flat table of a keyed archive, in which objects refer to each other by position.
 * Every addition appends a node and returns its Uid, and containers store the Uids of elements
 * that were added before them. Position 0 holds "$null", so an empty Uid stands for nil. Nodes are
 * never removed or moved, which keeps the Uids handed out valid until encodedData wraps the table
 * with its root.
 */
#include "KeyedArchiver.h"

#include <Keel/Overloaded.h>

namespace Persistence {

KeyedArchiver::Uid KeyedArchiver::add(PropertyList node)
{
    _objects.push_back(std::move(node));
    return {_objects.size() - 1};
}

KeyedArchiver::Uid KeyedArchiver::addClass(QStringList classes)
{
    // A class is described once and found again by its own name alone, so later calls share the
    // first description whatever ancestors they list. The list must not be empty.
    const auto [position, isNew] = _classes.try_emplace(classes.first());
    if (isNew) {
        classes.append(QStringLiteral("NSObject"));
        position->second = add(PropertyList::Dictionary{
            {"$classname", classes.first()},
            {"$classes", PropertyList::Array(classes.begin(), classes.end())},
        });
    }
    return position->second;
}

KeyedArchiver::Uid KeyedArchiver::reserve()
{
    // The empty node only holds the position; define must replace it before the archive is
    // encoded, or it is written as it is.
    return add({});
}

void KeyedArchiver::define(Uid uid, const QStringList& classes, PropertyList::Dictionary keys)
{
    // The class may append a node and so reallocate the table, which is why this is finished
    // before the reserved node is accessed. In a new archiver an object takes position 1 and its
    // class position 2.
    keys.emplace("$class", addClass(classes));
    _objects[uid.index] = std::move(keys);
}

KeyedArchiver::Uid KeyedArchiver::addObject(const QStringList& classes, PropertyList::Dictionary keys)
{
    const Uid uid = reserve();
    define(uid, classes, std::move(keys));
    return uid;
}

KeyedArchiver::Uid KeyedArchiver::addString(const std::optional<QString>& text)
{
    // Texts are not shared: the same one added twice gets two nodes.
    return text ? add(*text) : Uid();
}

KeyedArchiver::Uid KeyedArchiver::addArray(PropertyList::Array elements)
{
    return addObject({"NSMutableArray", "NSArray"}, {{"NS.objects", std::move(elements)}});
}

KeyedArchiver::Uid KeyedArchiver::addSet(PropertyList::Array elements)
{
    return addObject({"NSSet"}, {{"NS.objects", std::move(elements)}});
}

KeyedArchiver::Uid KeyedArchiver::addDictionary(const std::vector<std::pair<QString, Uid>>& entries)
{
    PropertyList::Array keys;
    PropertyList::Array values;
    // Keys and values are matched by position, so both arrays must grow together.
    for (const auto& [key, value] : entries) {
        keys.emplace_back(addString(key));
        values.emplace_back(value);
    }
    return addObject({"NSMutableDictionary", "NSDictionary"}, {{"NS.keys", keys}, {"NS.objects", values}});
}

KeyedArchiver::Uid KeyedArchiver::addValue(const Value& value)
{
    // Inside a collection nil needs an object to stand for it, since Foundation's collections
    // cannot hold nil. Outside one it is just the empty Uid.
    const auto addElement = [&](const Value& element) {
        return element.isNil() ? addObject({"NSNull"}, {}) : addValue(element);
    };
    const Keel::Overloaded addPayload{
        [](std::monostate) { return Uid(); },
        [](const KeyedObjectRef&) { return Uid(); },
        [](const std::shared_ptr<const KeyedObjectList>&) { return Uid(); },
        [&](const Keel::Date& date) {
            return addObject({"NSDate"}, {{"NS.time", date.timeIntervalSinceReferenceDate}});
        },
        [&](const QUuid& uuid) {
            return addObject({"NSUUID"}, {{"NS.uuidbytes", uuid.toRfc4122()}});
        },
        [&](const QUrl& url) {
            // The whole address goes in the relative part, so the base is nil.
            return addObject({"NSURL"},
                             {{"NS.base", Uid()}, {"NS.relative", addString(url.toString(QUrl::FullyEncoded))}});
        },
        [&](const std::shared_ptr<const Value::Array>& values) {
            PropertyList::Array elements;
            for (const Value& element : *values)
                elements.emplace_back(addElement(element));
            return addArray(std::move(elements));
        },
        [&](const std::shared_ptr<const Value::Dictionary>& values) {
            std::vector<std::pair<QString, Uid>> entries;
            for (const auto& [key, element] : *values)
                entries.emplace_back(key, addElement(element));
            // The elements are in the table by now, through recursion for nested collections, and
            // only their Uids are passed on.
            return addDictionary(entries);
        },
        [&](const auto& plain) { return add(plain); },
    };
    // Overload resolution prefers the exact types, so the generic case gets only the payloads
    // without one, which are stored directly with no class.
    return std::visit(addPayload, value.storage());
}

QByteArray KeyedArchiver::encodedData(Uid root) const
{
    // The table is copied, not moved, so the archiver is unchanged and can be added to and encoded
    // again.
    const PropertyList::Dictionary archive{
        {"$archiver", "NSKeyedArchiver"},
        {"$version", 100000},
        {"$top", PropertyList::Dictionary{{"root", root}}},
        {"$objects", _objects},
    };
    return PropertyList(archive).toBinary();
}

} // namespace Persistence
