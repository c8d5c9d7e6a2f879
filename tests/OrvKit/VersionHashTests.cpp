// The version hashes that a new store is given, where an entity has a modifier of its own and where a relationship
// is its own inverse.

#include "UntidyStore.h"

#include <Persistence/model/ModelSource.h>
#include <Persistence/model/StoreMetadata.h>

using Persistence::modelFromSourceText;
using Persistence::StoreMetadata;

namespace {

const QString modelSource = R"(
    <entity name="Keyword" versionHashModifier="2">
        <attribute name="title" optional="YES" attributeType="String"/>
        <uniquenessConstraints><uniquenessConstraint><constraint value="title"/></uniquenessConstraint></uniquenessConstraints>
    </entity>
    <entity name="Person">
        <attribute name="name" optional="YES" attributeType="String"/>
        <relationship name="mergeCandidates" optional="YES" toMany="YES" destinationEntity="Person" inverseName="mergeCandidates"/>
    </entity>)";

class NewStoreHashes : public UntidyStore {
protected:
    NewStoreHashes() { makeEmptyStore(modelSource); }

    std::map<QString, QByteArray> storedHashes() const
    {
        const Rows rows = store->sql("SELECT Z_PLIST FROM Z_METADATA");
        return StoreMetadata::fromPropertyList(*rows.at(0).at(0).getIf<QByteArray>()).entityVersionHashes;
    }
};

} // namespace

TEST_F(NewStoreHashes, AreThoseOfTheRecipe)
{
    open();
    const auto hashes = storedHashes();
    // Computed once by hand. Keyword: the name, a zero byte for not abstract, the title's hash, then the modifier
    // "2", then "title" for the constraint. Person: the name's hash, then that of mergeCandidates, which is made of
    // its name, two flag bytes, "Person" as its destination and no inverse name, and two counts of zero.
    EXPECT_EQ(QString(hashes.at("Keyword").toHex()),
              "254a2aa23a7aca0bf30be965e38c6d7e3dd7b10eb4187d560b0ac8cc120c7f73");
    EXPECT_EQ(QString(hashes.at("Person").toHex()), "7bd00b80e446fa004e78c387926e83e0562f1b38b870793eb4b31622632a92b9");

    // Since the modifier's place is known, a store for the entity without it is refused.
    QString withoutModifier = modelSource;
    withoutModifier.remove(R"( versionHashModifier="2")");
    EXPECT_FALSE(modelFromSourceText(("<model>" + withoutModifier + "</model>").toUtf8())
                     ->isCompatibleWithStoreMetadata({.entityVersionHashes = hashes}));
}
