#pragma once

#include <Persistence/context/NSManagedObjectContext.h>

namespace Testing {

using Persistence::ContextRef;
using Persistence::NSEntityDescription;
using Persistence::NSPropertyDescription;
using Persistence::ObjectList;
using Persistence::Value;

/// A whole object graph as text, which outlives its context.
struct GraphDump {
    /// The JSON text of each persistent property, by its name.
    using Object = std::map<QString, QByteArray>;

    /// By the name of the entity, every one present, then by the object's key, such as "p12".
    std::map<QString, std::map<QString, Object>> entities;

    bool hasObjects() const;
    QByteArray toJson() const;
    /// In words; nothing when the two are equal.
    std::optional<QString> firstDifferenceFrom(const GraphDump& expected) const;

    bool operator==(const GraphDump&) const = default;
};

/// What a context holds at one moment, unsaved changes included. It keeps no object alive.
///
/// To check a save: take a snapshot, save, dump the snapshot (new objects have their keys by then), and compare that
/// with the dump of the reopened store.
class GraphSnapshot {
public:
    /// Those that the store's triggers keep count as derived.
    enum class DerivedAttributes { Included, LeftOut };

    explicit GraphSnapshot(const ContextRef& context, DerivedAttributes derived = DerivedAttributes::Included);

    /// The context must still be there.
    GraphDump dump() const;

private:
    struct Table {
        const NSEntityDescription* entity;
        std::vector<const NSPropertyDescription*> properties;
        ObjectList objects;
        /// Object by object, property by property.
        std::vector<Value> values;
    };

    std::vector<Table> _tables;
};

} // namespace Testing
