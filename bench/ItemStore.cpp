/*
 * Builds a Core Data store of repeatable test data and opens it as a project does. create()
 * archives the model from the text below, has openStack() set up the empty store, and then fills
 * the tables with plain SQL that computes the values from the row number i. The copy methods carry
 * the whole store out and back, while putEveryItemOnTheShelf() repairs a single column. They each
 * use a short-lived connection of their own.
 */
#include "ItemStore.h"

#include "PlainDatabase.h"

#include <OrvKit/CoreDataStackProvider.h>
#include <OrvKit/FileBasedModel.h>
#include <Persistence/model/ModelArchive.h>
#include <Persistence/model/ModelSource.h>

namespace Bench {

namespace {

// Tables start sorted by the first attribute in the order of names, which is the author.
constexpr auto modelSource = R"(<model>
    <entity name="Item">
        <attribute name="author" attributeType="String"/>
        <attribute name="title" attributeType="String"/>
        <attribute name="summary" attributeType="String"/>
        <attribute name="code" attributeType="String"/>
        <attribute name="quantity" attributeType="Integer 32"/>
        <attribute name="views" attributeType="Integer 64"/>
        <attribute name="isActive" attributeType="Boolean"/>
        <attribute name="price" attributeType="Double"/>
        <attribute name="weight" attributeType="Double"/>
        <attribute name="created" attributeType="Date"/>
        <attribute name="modified" attributeType="Date"/>
        <attribute name="note" optional="YES" attributeType="String"/>
        <relationship name="group" optional="YES" destinationEntity="ItemGroup" inverseName="items"/>
        <relationship name="shelf" optional="YES" destinationEntity="Shelf" inverseName="items"/>
        <uniquenessConstraints><uniquenessConstraint><constraint value="code"/></uniquenessConstraint>
        </uniquenessConstraints>
    </entity>
    <entity name="ItemGroup">
        <attribute name="name" attributeType="String"/>
        <relationship name="items" optional="YES" toMany="YES" destinationEntity="Item" inverseName="group"/>
    </entity>
    <entity name="Shelf">
        <attribute name="name" attributeType="String"/>
        <relationship name="items" optional="YES" toMany="YES" destinationEntity="Item" inverseName="shelf"/>
    </entity>
</model>)";

// oneOf() puts these into JSON inside an SQL literal, so they must not contain quotes or
// backslashes.
const QStringList firstNames = {"Ada",  "Bruno", "Chloe", "Dmitri", "Elena", "Farid", "Greta", "Hiro",
                                "Ines", "Jonas", "Keira", "Luca",   "Maya",  "Nils",  "Olga",  "Pavel"};
const QStringList words = {"amber", "basalt", "cedar",  "delta", "ember",  "fjord",  "granite", "harbor",
                           "ivory", "jasper", "kernel", "lumen", "meadow", "nickel", "orchid",  "pepper"};

/// SQL for a number below the limit that looks random, and is the same for row i in every run.
QString scattered(int salt, int limit)
{
    // For i = 1, salt 1 and limit 16 this is (77540 + 48271) / 64 = 1965, and 1965 % 16 = 13. The
    // first remainder keeps the product well within 64 bits. The space after each remainder sign
    // matters: without it, arg() would take the digits that follow for a place marker.
    return QString("((i * i % 2147483647 * %1 + i * 48271) % 2147483647 / 64 % %2)")
        .arg(69621 + salt * 7919)
        .arg(limit);
}

// SQL that picks one of the texts for row i. The limit is the number of texts, so the index stays
// within the array. With the first names and salt 1, row 1 gets index 13, “Nils”.
QString oneOf(const QStringList& texts, int salt)
{
    return QString("json_extract('[\"%1\"]', '$[' || %2 || ']')")
        .arg(texts.join("\",\""), scattered(salt, texts.size()));
}

QString phrase(QStringList parts, int numberOfWords, int salt)
{
    // Each word takes the next salt, so 8 words from salt 10 use 10 to 17. A caller must keep
    // those free for the words to differ from other columns.
    for (int word = 0; word < numberOfWords; ++word)
        parts.append(oneOf(words, salt + word));
    return parts.join(" || ' ' || ");
}

// One statement for rows 1 to count, with i as the primary key. The first row does not depend on
// the condition, so a count of 0 would still insert one.
QString insertion(const QString& table, int count, const std::map<QString, QString>& columns)
{
    QStringList names;
    QStringList values;
    // Both lists follow the map's order of keys, so each value stays under its name.
    for (const auto& [name, value] : columns) {
        names.append(name);
        values.append(value);
    }
    // arg() is applied to the first piece alone, before the column values are joined on, because
    // they contain percent signs of their own.
    return QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(count)
           + "INSERT INTO " + table + " (Z_PK, Z_OPT, " + names.join(", ") + ") SELECT i, 1, " + values.join(", ")
           + " FROM n";
}

std::map<QString, QString> itemColumns()
{
    // The salts differ from column to column, so the values do not move together. Row 1 has the
    // author “Nils jasper13”. Rows 7, 1007 and so on have “xyz” in the summary, the text that
    // filterFloor() searches for, which makes 10 matches in 10,000 items. The code contains i
    // itself, because the model demands that it is unique. Groups run from 1 to 1000, the keys
    // that create() inserts.
    return {
        {"Z_ENT", "1"},
        {"ZAUTHOR", phrase({oneOf(firstNames, 1)}, 1, 2) + " || " + scattered(3, 100)},
        {"ZTITLE", phrase({}, 2, 4) + " || ' ' || " + scattered(6, 100'000)},
        {"ZSUMMARY", phrase({}, 8, 10) + " || iif(i % 1000 = 7, ' xyz', ' ok')"},
        {"ZCODE", "printf('C%08d', i)"},
        {"ZQUANTITY", scattered(20, 500)},
        {"ZVIEWS", scattered(21, 10'000'000)},
        {"ZISACTIVE", scattered(22, 2)},
        {"ZPRICE", scattered(23, 100'000) + " / 100.0"},
        {"ZWEIGHT", scattered(24, 100'000) + " / 7.0"},
        {"ZCREATED", "600000000.5 + " + scattered(25, 30'000'000)},
        {"ZMODIFIED", "700000000.5 + " + scattered(26, 30'000'000)},
        {"ZGROUP", "1 + " + scattered(27, ItemStore::numberOfGroups)},
        {"ZSHELF", "1"},
    };
}

} // namespace

// Replaces what the file held. Empty content is valid and leaves an empty file, since 0 bytes
// written equals its size.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw Keel::ExceptionError(file.errorString());
}

void ItemStore::create(int numberOfItems) const
{
    writeFile(modelPath(), Persistence::archivedModel(*Persistence::modelFromSourceText(modelSource)));
    writeFile(storePath(), {});
    // Opening the empty store creates its tables, which the insertions below need. The stack is
    // not kept.
    open();

    PlainDatabase database(storePath());
    // A negative size is in KiB, so about 100 MB of pages can stay in memory during the large
    // insertion.
    database.run("PRAGMA cache_size = -100000");
    database.run(insertion("ZITEM", numberOfItems, itemColumns()));
    database.run(insertion("ZITEMGROUP", numberOfGroups, {{"Z_ENT", "2"}, {"ZNAME", "'Group ' || i"}}));
    database.run(insertion("ZSHELF", 1, {{"Z_ENT", "3"}, {"ZNAME", "'Every item'"}}));
    // Core Data takes new keys from Z_MAX. The rows were inserted without it, so it has to be
    // raised to the highest key of each entity, or new objects would collide with them.
    database.run(QString("UPDATE Z_PRIMARYKEY SET Z_MAX = CASE Z_ENT WHEN 1 THEN %1 WHEN 2 THEN %2 ELSE 1 END")
                     .arg(numberOfItems)
                     .arg(numberOfGroups));
}

void ItemStore::keepCopy() const
{
    // On the first call there is no copy yet, and remove() just returns false.
    QFile::remove(copyPath());
    PlainDatabase(storePath()).copyTo(copyPath());
}

// Brings back deleted rows and row versions too, as the whole database is overwritten.
void ItemStore::restoreCopy() const
{
    PlainDatabase(copyPath()).copyTo(storePath());
}

void ItemStore::putEveryItemOnTheShelf() const
{
    // IS NOT also holds for NULL, which is what unassignFloor() leaves behind; with <> those rows
    // would be skipped.
    PlainDatabase(storePath()).run("UPDATE ZITEM SET ZSHELF = 1 WHERE ZSHELF IS NOT 1");
}

std::shared_ptr<OrvKit::CoreDataStack> openStack(const QString& modelPath, const QString& storePath)
{
    const auto model = std::make_shared<OrvKit::FileBasedModel>(OrvKit::defaultFileManager(),
                                                                QUrl::fromLocalFile(modelPath), std::nullopt);
    OrvKit::StackRef opened;
    OrvKit::CoreDataStackProvider(model, QUrl::fromLocalFile(storePath))
        .provideCoreDataStack([&](auto stack, const QString&) { opened = std::move(stack); });
    // The callback has to run before provideCoreDataStack() returns, because its result is read
    // here at once. A null stack means failure, and the callback's text is not used.
    if (!opened)
        throw Keel::ExceptionError("The store cannot be opened.");
    return opened;
}

} // namespace Bench
