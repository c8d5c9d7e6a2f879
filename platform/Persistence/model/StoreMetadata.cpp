/*
 * Converts between the binary property list of a store and StoreMetadata. Reading insists on
 * well-formed version hashes but is lenient about identifiers, and its failures leave through
 * fail, as one kind of NSError with a common opening.
 */
#include "StoreMetadata.h"

#include <Persistence/values/NSError.h>
#include <Persistence/values/PropertyList.h>

namespace Persistence {

namespace {

constexpr auto hashesKey = "NSStoreModelVersionHashes";
constexpr auto identifiersKey = "NSStoreModelVersionIdentifiers";

/// The newest version whose stores need no digest of the hashes.
constexpr int frameworkVersion = 866;

[[noreturn]] void fail(const QString& reason)
{
    throw NSError(NSPersistentStoreOpenError, QStringLiteral("The store's metadata cannot be read. ") + reason);
}

// Turns the error of the property list reader into the one for a store that cannot be opened, and
// keeps its message as the reason.
PropertyList parse(const QByteArray& data)
{
    try {
        return PropertyList::fromBinary(data);
    } catch (const NSError& error) {
        fail(error.message());
    }
}

} // namespace

StoreMetadata StoreMetadata::fromPropertyList(const QByteArray& data)
{
    const PropertyList list = parse(data);
    // Indexing gives an empty node for a missing key and also when the list is no dictionary, so
    // this one check covers both.
    const auto* hashes = list[hashesKey].dictionary();
    if (!hashes)
        fail(QStringLiteral("It holds no version hashes."));

    StoreMetadata metadata;
    for (const auto& [name, hash] : *hashes) {
        const auto* bytes = hash.getIf<QByteArray>();
        if (!bytes)
            fail(QStringLiteral("The version hash of \"%1\" is damaged.").arg(name));
        metadata.entityVersionHashes.emplace(name, *bytes);
    }
    // Identifiers are optional, and entries other than text are passed over, while a single
    // damaged hash above fails the whole read.
    if (const auto* identifiers = list[identifiersKey].array()) {
        for (const PropertyList& identifier : *identifiers) {
            if (const auto* text = identifier.getIf<QString>())
                metadata.versionIdentifiers.append(*text);
        }
    }
    return metadata;
}

QByteArray StoreMetadata::toPropertyList() const
{
    // The range constructors turn each hash into a data node and each identifier into a text node,
    // the types that fromPropertyList looks for.
    const PropertyList::Dictionary entries{
        {"NSStoreType", "SQLite"},
        {"NSPersistenceFrameworkVersion", frameworkVersion},
        {hashesKey, PropertyList::Dictionary(entityVersionHashes.begin(), entityVersionHashes.end())},
        {"NSStoreModelVersionHashesVersion", 3},
        {identifiersKey, PropertyList::Array(versionIdentifiers.begin(), versionIdentifiers.end())},
        {"_NSAutoVacuumLevel", "2"},
    };
    return PropertyList(entries).toBinary();
}

} // namespace Persistence
