/*
 * Damages compiled models, model sources, predicates, store files and preferences at random, and
 * uses whatever is still accepted. Each test gives tryMutants a function that makes one mutant and
 * tells whether it was accepted; an error counts as a refusal, not as a failure. Accepted models
 * go into a new store, where objects are edited, saved, browsed and fetched, and accepted stores
 * go through much the same. The tests run once for each shard, and their choices come from the
 * shared random source.
 */
#include "Mutation.h"
#include "Sharded.h"
#include "StoreCopy.h"
#include "Usage.h"

#include <OrvKit/NSManagedObjectModel+Rewrite.h>
#include <OrvSettings/Preferences.h>
#include <Persistence/model/ModelArchive.h>
#include <Persistence/model/ModelSource.h>
#include <Persistence/predicate/NSPredicate.h>
#include <support/base/RandomEditor.h>
#include <support/base/SampleStore.h>

namespace Testing {

using Persistence::archivedModel;
using Persistence::ContextRef;
using Persistence::modelFromArchive;
using Persistence::modelFromSourceText;
using Persistence::ModelRef;
using Persistence::NSPersistentContainer;
using Persistence::NSPredicate;
using Persistence::PredicateRef;

namespace {

/// Much in little room, so that each damage is likely to hit something that matters.
constexpr auto denseModel = R"xml(<model>
<entity name="Item" isAbstract="YES">
<attribute name="name" optional="YES" attributeType="String" maxValueString="9" regularExpressionString="[a-z]*"/>
<relationship name="box" optional="YES" deletionRule="Nullify" destinationEntity="Box" inverseName="items"/>
<uniquenessConstraints><uniquenessConstraint><constraint value="name"/></uniquenessConstraint></uniquenessConstraints>
</entity>
<entity name="Tool" parentEntity="Item">
<attribute name="size" attributeType="Integer 16" defaultValueString="3" minValueString="1"/>
<relationship name="peers" optional="YES" toMany="YES" maxCount="4" destinationEntity="Tool" inverseName="peers"/>
</entity>
<entity name="Box">
<attribute name="made" optional="YES" attributeType="Date"/>
<attribute name="total" optional="YES" attributeType="Integer 32" derived="YES" derivationExpression="items.@count"/>
<relationship name="items" optional="YES" toMany="YES" ordered="YES" deletionRule="Cascade" destinationEntity="Item"
 inverseName="box"/>
<fetchedProperty name="large"><fetchRequest entity="Tool" predicateString="box == $FETCH_SOURCE"/></fetchedProperty>
</entity>
<fetchRequest name="Named" entity="Item" predicateString="name BEGINSWITH[c] 'a' OR box.total IN {1, 2}"/>
</model>)xml";

// Between them the texts use ranges, lists, quantifiers, a cast, key paths and patterns, and both
// spellings of "and" and "or", so that damage reaches many branches of the parser and of the
// translation to SQL.
constexpr std::array predicateTexts{
    "title CONTAINS[cd] 'a' AND NOT (pages BETWEEN {100, 500} OR price <= 12.5)",
    "author.name LIKE[c] 'M*a?' OR publisher == nil OR isAvailable == YES",
    "ANY genres.name IN {'Fiction', 'Travel'} AND chapters.@count > 1",
    "isbn MATCHES '[0-9-]+' AND ALL chapters.title ENDSWITH 'e' AND NONE readers.name BEGINSWITH 'A'",
    "published > CAST(400000000, 'NSDate') || words != -1 && SELF.rating < weight",
};

// Holds the loop over the mutants and the steps that several tests share. All random choices go
// through the random member, including those of the editor and of browsing.
class DamagedFile : public Sharded {
protected:
    /// Each must end in a result or an error. Both must occur, or the damage is too light or too heavy to tell much.
    void tryMutants(const std::function<bool()>& tryOne)
    {
        const int total = rounds(200, 20'000);
        int accepted = 0;
        // The loop ends at the first failure, so that the traced round is the one that went wrong
        // and later rounds do not bury it.
        for (int round = 0; round < total && !HasFailure(); ++round) {
            SCOPED_TRACE(round);
            accepted += tryOne();
        }
        // With 200 rounds, 1 to 199 accepted mutants pass. At 0 nothing behind the loader would
        // have been tried, and at 200 no refusal would have been.
        EXPECT_THAT(accepted, testing::AllOf(testing::Gt(0), testing::Lt(total)));
        std::cout << accepted << " of " << total << " mutants accepted\n";
    }

    void editAndSave(const ContextRef& context)
    {
        RandomEditor editor(context, random);
        // Each edit may fail on its own, since a damaged model or store can forbid it; the
        // remaining edits and the save still follow.
        for (int edits = 0; edits < 4; ++edits)
            succeeds([&] { editor.edit(); });
        const bool isSaved = !trySave(context);
        // A save that worked must leave no changes behind. One that failed may leave them, so
        // nothing is asked of it here.
        EXPECT_TRUE(!isSaved || !context->hasChanges());
    }

    void useInNewStore(const ModelRef& loaded)
    {
        // Errors from here to the end of editAndSave reach the caller and count as a refusal of
        // the mutant. Those from browsing and fetching below are caught one by one, so that one
        // bad entity or request does not keep the others from being tried.
        const ModelRef model = OrvKit::transformedManagedObjectModel(*loaded);
        const NSPersistentContainer container("test", model);
        // /dev/null keeps nothing, so each model starts with an empty store and leaves no file
        // behind.
        container.persistentStoreCoordinator()->addPersistentStore({QUrl::fromLocalFile("/dev/null")});
        const ContextRef& context = container.viewContext();
        editAndSave(context);
        for (const auto* entity : model->entities())
            succeeds([&] { browse(context, entity, random); });
        for (const auto& named : model->fetchRequestTemplatesByName())
            succeeds([&] { context->fetch(named.second); });
    }

    /// Damage that SQLite has no reason to notice.
    void damageAColumn(const StoreCopy& store, const SqlConnection::Rows& columns)
    {
        // The values include both ends of the 64-bit range, an infinity, as SQLite reads 1e999,
        // and texts and blobs. SQLite stores these in most columns whatever their declared type,
        // so only the code that reads the store can notice them.
        constexpr std::array values{"NULL",  "0",   "1",   "2",     "-1",           "9223372036854775807",
                                    "1e999", "0.5", "'x'", "x'02'", "ZEROBLOB(16)", "-9223372036854775808"};
        const auto column = random.oneOf(columns);
        try {
            // A remainder of 0, 1 or 2 spares about a third of the rows, while 3 matches none and
            // so spares no row. OR REPLACE deletes rows that would clash in a unique index instead
            // of failing. The space in "% 3" keeps the operator from being taken for the place
            // marker %3.
            store.sql(QString("UPDATE OR REPLACE %1 SET %2 = %3 WHERE rowid % 3 <> %4")
                          .arg(*column[0].getIf<QString>(), *column[1].getIf<QString>(), random.oneOf(values))
                          .arg(random.below(4)));
        } catch (const Keel::ExceptionError&) {
            // A primary key takes only integers.
        }
    }
};

TEST_P(DamagedFile, CompiledModel)
{
    // The archive is made once from the intact model, and each round damages that same archive, so
    // damage does not add up from round to round.
    const QByteArray archive = archivedModel(*modelFromSourceText(denseModel));
    tryMutants([&] { return succeeds([&] { useInNewStore(modelFromArchive(withDamagedBytes(archive, random))); }); });
}

TEST_P(DamagedFile, ModelSource)
{
    // Here the XML text is damaged and not the compiled form, so the mutants meet the source
    // parser first.
    tryMutants(
        [&] { return succeeds([&] { useInNewStore(modelFromSourceText(withDamagedText(denseModel, random))); }); });
}

TEST_P(DamagedFile, PredicateText)
{
    // All rounds share this store, as they only read from it.
    const SampleStore store;
    // A changed object is judged in memory, the others in SQL.
    store.book("The Salt Road")->setValue(9, "copies");
    tryMutants([&] {
        const QString text = QString::fromUtf8(withDamagedText(random.oneOf(predicateTexts), random));
        SCOPED_TRACE(text.left(300).toStdString());
        return succeeds([&] {
            const PredicateRef predicate = NSPredicate::withFormat(text);
            // The result is not needed; the call makes sure that whatever was parsed can also be
            // written as text.
            predicate->predicateFormat();
            // Reading the titles makes use of the objects that the fetch returned.
            valuesOf(store.context()->fetch({store.entity("Book"), predicate}), "title");
        });
    });
}

TEST_P(DamagedFile, Store)
{
    // Shards with an even number use a write-ahead log and the others a rollback journal, so it
    // takes two shards to cover both.
    const StoreImage image = StoreImage::of(SampleStore(), GetParam() % 2 == 0 ? Journal::Wal : Journal::Rollback);
    // The tables and columns are listed from an undamaged copy, as pairs of table and column name,
    // which is the form that damageAColumn expects.
    const auto columns = StoreCopy(image).sql(
        "SELECT t.name, c.name FROM sqlite_master t, pragma_table_info(t.name) c WHERE t.type = 'table'");
    tryMutants([&] {
        // Some mutants keep every byte of the file and have only a column overwritten. SQLite
        // opens these without complaint, so they get further than a file with a broken page
        // structure would.
        const bool keepsItsStructure = random.oneIn(4);
        const StoreCopy store({image.model, keepsItsStructure ? image.bytes : withDamagedBytes(image.bytes, random)});
        if (keepsItsStructure)
            damageAColumn(store, columns);
        const bool isOpened = succeeds([&] {
            const ContextRef context = store.open();
            // An error while browsing does not count against the store: whether it is accepted
            // depends on opening, editing and saving.
            succeeds([&] { browse(context, random.oneOf(image.model->entities()), random); });
            editAndSave(context);
        });
        // Checked after the block has given up its context, and for refused stores too: neither
        // outcome may leave extra files beside the store.
        EXPECT_EQ(store.strayFiles(), QStringList());
        return isOpened;
    });
}

TEST_P(DamagedFile, Preferences)
{
    using OrvSettings::Preferences;
    const QByteArray data = Preferences{.integration = {{QUrl("file:///usr/bin/runner")}}}.toData();
    tryMutants([&] {
        // Damage to text and damage to bytes take turns at random, since the data can be read
        // either way.
        const QByteArray mutant = random.oneIn(2) ? withDamagedText(data, random) : withDamagedBytes(data, random);
        const auto preferences = Preferences::fromData(mutant);
        // Whatever is accepted must also survive being written and read again, or saving the
        // preferences would make them unreadable.
        EXPECT_TRUE(!preferences || Preferences::fromData(preferences->toData())) << mutant.toStdString();
        return preferences.has_value();
    });
}

// Each test above runs once for every shard, and the shard's number is what GetParam returns.
INSTANTIATE_TEST_SUITE_P(Shards, DamagedFile, Sharded::shards());

} // namespace

} // namespace Testing
