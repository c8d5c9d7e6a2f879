/*
 * Fills a store with generated rows through plain SQL, so that a large one needs no managed
 * objects. The editor's own stack is opened once on an empty file to set up the tables, and only
 * then does SQL insert the articles and media and bring the key counters into line.
 */
#include "RuledStore.h"

#include "PlainDatabase.h"

#include <Persistence/model/ModelArchive.h>
#include <Persistence/model/ModelSource.h>

namespace Bench {

namespace {

// Only the note is marked optional, so the inserts below give a value to each other attribute of
// the entity they write.
constexpr auto modelSource = R"(<model>
    <entity name="Article">
        <attribute name="code" attributeType="String" minValueString="9" maxValueString="9"
                   regularExpressionString="A[0-9]{8}"/>
        <attribute name="title" attributeType="String" minValueString="1" maxValueString="60"/>
        <attribute name="quantity" attributeType="Integer 32" minValueString="0" maxValueString="100000"/>
        <attribute name="price" attributeType="Double" minValueString="0" maxValueString="10000"/>
        <attribute name="published" attributeType="Date" minDateTimeInterval="0"/>
        <attribute name="note" optional="YES" attributeType="String"/>
    </entity>
    <entity name="Book" parentEntity="Medium">
        <attribute name="pages" attributeType="Integer 32" minValueString="1" maxValueString="5000"/>
    </entity>
    <entity name="Disc" parentEntity="Medium">
        <attribute name="label" attributeType="String" maxValueString="20" regularExpressionString="[A-Z][a-z]+"/>
    </entity>
    <entity name="Medium">
        <attribute name="title" attributeType="String" minValueString="1" maxValueString="60"/>
        <attribute name="quantity" attributeType="Integer 32" minValueString="0" maxValueString="100000"/>
        <attribute name="note" optional="YES" attributeType="String"/>
    </entity>
</model>)";

// The insertion must end in a SELECT that reads i, because " FROM n" is put after it. A count of 3
// runs it for i = 1, 2 and 3; a count below 1 still gives one row, as the first SELECT has no
// condition. The count is filled in before the insertion is joined on, so percent signs in the
// insertion stay untouched.
QString rows(int count, const QString& insertion)
{
    return QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(count)
           + insertion + " FROM n";
}

QString entityNumber(const QString& name)
{
    return "(SELECT Z_ENT FROM Z_PRIMARYKEY WHERE Z_NAME = '" + name + "')";
}

} // namespace

void RuledStore::create(int numberOfRows) const
{
    writeFile(modelPath(), Persistence::archivedModel(*Persistence::modelFromSourceText(modelSource)));
    writeFile(storePath(), {});
    // The inserts need the tables and the entity numbers in Z_PRIMARYKEY, so this must come before
    // them. The returned stack is dropped at once.
    open();

    PlainDatabase database(storePath());
    database.run("PRAGMA cache_size = -100000");
    // The values keep the model's rules: i = 7 gives code A00000007, title "article 55433",
    // quantity 7 and price 0.7. Multiplying by 7919 keeps the titles from ascending with the keys,
    // so a sort by title has work to do.
    database.run(rows(numberOfRows, "INSERT INTO ZARTICLE (Z_PK, Z_ENT, Z_OPT, ZCODE, ZTITLE, ZQUANTITY, ZPRICE, "
                                    "ZPUBLISHED) SELECT i, "
                                        + entityNumber("Article")
                                        + ", 1, printf('A%08d', i), 'article ' || (i * 7919 % 100003), i % 500, "
                                          "i % 1000 / 10.0, 600000000.5 + i"));
    // Books and discs alternate, as an application adds them.
    database.run(rows(numberOfRows, "INSERT INTO ZMEDIUM (Z_PK, Z_ENT, Z_OPT, ZTITLE, ZQUANTITY, ZPAGES, ZLABEL) "
                                    "SELECT i, iif(i % 2, "
                                        + entityNumber("Book") + ", " + entityNumber("Disc")
                                        + "), 1, 'medium ' || (i * 7919 % 100003), i % 500, "
                                          "iif(i % 2, 1 + i % 900, NULL), iif(i % 2, NULL, 'Side')"));
    // The rows came with keys of their own, so the counters are raised to the last one; otherwise
    // new objects could be given keys already in use. Books and discs count under Medium, whose
    // table they share.
    database.run(QString("UPDATE Z_PRIMARYKEY SET Z_MAX = %1 WHERE Z_NAME IN ('Article', 'Medium')").arg(numberOfRows));
}

} // namespace Bench
