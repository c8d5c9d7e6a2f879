/*
 * Checks finished models: their structure, version hashes, compatibility with stores, loading from
 * files and resistance to damaged input. One library model in XML is the shared sample, and the
 * parameterised tests repeat the same expectations on it as parsed, as compiled and read back, and
 * as copied. The remaining tests build their own models in code or from short texts. Much rests on
 * pointer identity, because entities and properties are handed out as pointers that the model
 * keeps alive.
 */
#include <Persistence/model/ModelArchive.h>
#include <Persistence/model/ModelSource.h>
#include <Persistence/model/StoreMetadata.h>
#include <Persistence/predicate/NSExpression.h>
#include <Persistence/predicate/NSPredicate.h>
#include <Persistence/values/PropertyList.h>
#include <support/base/LogCatcher.h>
#include <support/base/Printing.h>
#include <support/base/TemporaryFolder.h>
#include <support/base/Throws.h>

#include <random>

using Persistence::archivedModel;
using Persistence::modelFromArchive;
using Persistence::modelFromSourceText;
using Persistence::ModelRef;
using Persistence::NSAttributeDescription;
using Persistence::NSDeleteRule;
using Persistence::NSEntityDescription;
using Persistence::NSFetchedPropertyDescription;
using Persistence::NSFetchRequest;
using Persistence::NSFetchRequestResultType;
using Persistence::NSManagedObjectModel;
using Persistence::NSPredicate;
using Persistence::NSRelationshipDescription;
using Persistence::PropertyList;
using Persistence::StoreMetadata;
using Persistence::Value;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::throwsWith;

namespace {

// Author stands before its parent Party and refers to Book further down, so references have to be
// resolved after everything is read. The sample also holds incomplete parts on purpose: a fetched
// property without a request, an empty uniqueness constraint and a fetch request without an
// entity. The delimiter xml is needed because the index expression contains a parenthesis followed
// by a quote, which would end a plain raw string.
const QByteArray librarySource = R"xml(<model userDefinedModelVersionIdentifier="v2">
<entity name="Author" parentEntity="Party" representedClassName="App.Author">
  <relationship name="books" optional="YES" toMany="YES" ordered="YES" minCount="2" maxCount="9"
                deletionRule="Cascade" destinationEntity="Book" inverseName="author"/>
  <attribute name="bookCount" attributeType="Integer 32" derived="YES" derivationExpression="books.@count"/>
  <fetchedProperty name="namesakes">
    <fetchRequest entity="Party" predicateString="name ==[cd] $FETCH_SOURCE.name"/>
    <userInfo><entry key="search" value="x"/></userInfo>
  </fetchedProperty>
  <fetchedProperty name="unfinished"/>
</entity>
<entity name="Party" isAbstract="YES">
  <attribute name="name" attributeType="String" versionHashModifier="2" defaultValueString="?" maxValueString="9"/>
  <uniquenessConstraints><uniquenessConstraint><constraint value="name"/></uniquenessConstraint></uniquenessConstraints>
</entity>
<entity name="Book">
  <attribute name="title" optional="YES" attributeType="String" indexed="YES"/>
  <attribute name="cover" optional="YES" attributeType="Binary" allowsExternalBinaryDataStorage="YES"
             preserveAfterDeletion="YES"/>
  <attribute name="layout" transient="YES" attributeType="Transformable" valueTransformerName="Layouts"/>
  <relationship name="author" optional="YES" destinationEntity="Author" inverseName="books"/>
  <uniquenessConstraints>
    <uniquenessConstraint><constraint value="title"/></uniquenessConstraint>
    <uniquenessConstraint><constraint value="author"/><constraint value="title"/></uniquenessConstraint>
    <uniquenessConstraint/>
  </uniquenessConstraints>
  <fetchIndex name="byTitle"><fetchIndexElement property="title" order="descending"/></fetchIndex>
  <fetchIndex name="byFormula"><fetchIndexElement expression="lowercase:(title)"/></fetchIndex>
</entity>
<fetchRequest name="titled" entity="Book" predicateString="title == $TITLE" fetchLimit="5" resultType="1"/>
<fetchRequest name="unfinished"/>
</model>)xml";

// Source is the model as parsed, Compiled has been archived and read back, and Copy comes from
// copy().
enum class Route { Source, Compiled, Copy };

/// The ways by which a model comes about must all give the same one.
class LibraryModel : public testing::TestWithParam<Route> {
protected:
    // Runs while the fixture is being constructed, which works because GetParam is static.
    static ModelRef load()
    {
        ModelRef source = modelFromSourceText(librarySource);
        if (GetParam() == Route::Source)
            return source;
        // The local reference to the source model ends on return, so a copy that still pointed
        // into its original would be found out by the tests.
        return GetParam() == Route::Copy ? source->copy() : modelFromArchive(archivedModel(*source));
    }

    // Has to be declared ahead of the entity pointers: members are initialised in this order, and
    // the pointers are looked up in the model and stay valid as long as it lives.
    const ModelRef model = load();
    const NSEntityDescription* party = model->entityNamed("Party");
    const NSEntityDescription* author = model->entityNamed("Author");
    const NSEntityDescription* book = model->entityNamed("Book");
};

INSTANTIATE_TEST_SUITE_P(Routes, LibraryModel, testing::Values(Route::Source, Route::Compiled, Route::Copy));

StoreMetadata metadataOf(const QByteArray& source)
{
    // Only the hashes are filled in; the other fields keep their defaults.
    return {.entityVersionHashes = modelFromSourceText(source)->entityVersionHashesByName()};
}

// Holds for a model from whatever source: relationships stay within the model, inverses lead back,
// and the hashes survive copying followed by archiving.
void expectConsistent(const NSManagedObjectModel& model)
{
    for (const NSEntityDescription* entity : model.entities()) {
        for (const auto& [name, relationship] : entity->relationshipsByName()) {
            // Comparing addresses shows a destination that belongs to another model, such as one
            // left over from copying. A failure leaves the whole function, so the hashes are then
            // not compared.
            ASSERT_EQ(relationship->destinationEntity()->managedObjectModel(), &model);
            const NSRelationshipDescription* inverse = relationship->inverseRelationship();
            // Without an inverse the entity itself stands in. It is the owner of the relationship
            // or inherits from it, so the check below then passes.
            const NSEntityDescription* back = inverse ? inverse->destinationEntity() : entity;
            // An inverse may lead to an ancestor or to a descendant of the owner, so kinship in
            // either direction will do.
            EXPECT_TRUE(back->isKindOf(relationship->entity()) || relationship->entity()->isKindOf(back));
        }
    }
    const auto hashes = model.entityVersionHashesByName();
    EXPECT_EQ(modelFromArchive(archivedModel(*model.copy()))->entityVersionHashesByName(), hashes);
}

} // namespace

TEST_P(LibraryModel, HasItsEntitiesAndSharesInheritedProperties)
{
    // The order of the source survives every route, even with Author ahead of its parent.
    EXPECT_THAT(model->entities(), ElementsAre(author, party, book));
    EXPECT_THAT(model->versionIdentifiers(), ElementsAre("v2"));
    EXPECT_THAT(party->subentities(), ElementsAre(author));
    EXPECT_TRUE(author->isKindOf(party) && !party->isKindOf(author));
    EXPECT_EQ(author->managedObjectClassName(), "App.Author");
    // Inherited properties come first and are shared, not copied: the child lists the very object
    // of the parent, which still names Party as its entity. "name" therefore takes index 0 and
    // "books" index 1.
    EXPECT_EQ(author->properties().front(), party->propertyNamed("name"));
    EXPECT_EQ(author->propertyNamed("name")->entity(), party);
    EXPECT_EQ(author->propertyNamed("books")->index(), 1);

    // The empty third constraint is dropped, and the names within a constraint keep their order.
    EXPECT_THAT(book->uniquenessConstraints(), ElementsAre(QStringList{"title"}, QStringList{"author", "title"}));
    // Just "byTitle" remains, recognisable by its descending element. The index on an expression
    // is left out, and the indexed flag of the title adds no second entry.
    ASSERT_EQ(book->indexes().size(), 1U);
    EXPECT_FALSE(book->indexes()[0].elements.at(0).isAscending);
}

TEST_P(LibraryModel, HasItsPropertiesAndTemplates)
{
    const NSRelationshipDescription* books = author->relationshipsByName().at("books");
    EXPECT_EQ(books->destinationEntity(), book);
    EXPECT_EQ(books->inverseRelationship(), book->propertyNamed("author"));
    EXPECT_EQ(books->deleteRule(), NSDeleteRule::Cascade);

    const NSAttributeDescription* name = party->attributesByName().at("name");
    EXPECT_EQ(name->defaultValue(), Value("?"));
    // The maximum of 9 on a String becomes a limit on its length. The predicates are dereferenced
    // so that their contents are compared and not their addresses.
    EXPECT_EQ(*name->validationRules().at(0).predicate, *NSPredicate::withFormat("length <= 9"));
    EXPECT_EQ(book->attributesByName().at("layout")->valueTransformerName(), "Layouts");
    EXPECT_TRUE(book->propertyNamed("title")->isIndexed());
    EXPECT_TRUE(author->propertyNamed("bookCount")->isReadOnly());

    const NSFetchedPropertyDescription* namesakes = author->propertyNamed("namesakes")->asFetchedProperty();
    // An empty request stands in for a missing one, so that the assertion on the entity fails
    // cleanly before the predicate is dereferenced.
    const NSFetchRequest request = namesakes->fetchRequest().value_or(NSFetchRequest());
    ASSERT_EQ(request.entity, party);
    EXPECT_EQ(*request.predicate, *NSPredicate::withFormat("name ==[cd] $FETCH_SOURCE.name"));
    EXPECT_EQ(namesakes->userInfo().at("search"), Value("x"));
    // The unfinished property is kept in the model and merely reports that it has no request.
    EXPECT_FALSE(author->propertyNamed("unfinished")->asFetchedProperty()->fetchRequest());

    // The variable $TITLE is replaced by the given value, while the limit and the result type come
    // from the template unchanged.
    const NSFetchRequest titled =
        model->fetchRequestFromTemplate("titled", {{"TITLE", "Emma"}}).value_or(NSFetchRequest());
    ASSERT_EQ(titled.entity, book);
    EXPECT_EQ(*titled.predicate, *NSPredicate::withFormat("title == 'Emma'"));
    EXPECT_EQ(titled.fetchLimit, 5);
    EXPECT_EQ(titled.resultType, NSFetchRequestResultType::ObjectIDs);
    // A template without an entity yields no request.
    EXPECT_FALSE(model->fetchRequestFromTemplate("unfinished", {}));
}

TEST_P(LibraryModel, HasTheVersionHashesOfAnIndependentCalculation)
{
    // Fixed values, 32 bytes in hex, which have to be the same on all three routes. Code that
    // changes them also changes how stores with recorded hashes compare with the same model.
    EXPECT_EQ(party->versionHash().toHex(), "1bfaa73ef189706db369f1d887f0695a98c017e4e0e53ad1de651fc34e8d08d1");
    EXPECT_EQ(author->versionHash().toHex(), "b5876f59bf0b3f481175cb67ba598c781bc16e2a4b84eff98d8f90fb06515f4c");
    EXPECT_EQ(book->versionHash().toHex(), "46108ada9ba257187d9a480c6fdaa108e1e2073a3cf57246ac7fad2c751e3ef9");
    // Reliability matters because a hash that counts as uncertain is not held against a store.
    EXPECT_TRUE(author->hasReliableVersionHash() && book->hasReliableVersionHash());
}

TEST(Model, MadeInCodeInheritsPropertiesThatAreAddedLater)
{
    const auto addAttribute = [](NSEntityDescription& entity, const QString& name) {
        auto attribute = std::make_shared<NSAttributeDescription>();
        attribute->setName(name);
        entity.addProperty(attribute);
    };
    // The child has a property before it has a parent, and the parent gets its own after the two
    // are linked. The inherited one must still move to the front, which pushes "own" from index 0
    // to 1.
    auto child = std::make_shared<NSEntityDescription>("Child");
    addAttribute(*child, "own");
    {
        // The inner scope ends the model and the parent while the child lives on.
        auto parent = std::make_shared<NSEntityDescription>("Parent");
        parent->setSubentities({child});
        addAttribute(*parent, "inherited");
        NSManagedObjectModel model;
        // Only the parent is handed over; the child joins the model by way of the subentities.
        model.setEntities({parent});

        EXPECT_THAT(model.entities(), ElementsAre(parent.get(), child.get()));
        EXPECT_EQ(child->propertyNamed("inherited"), parent->properties().at(0));
        EXPECT_EQ(child->propertyNamed("own")->index(), 1);
    }
    // What outlives its model and its parent keeps no pointer to them.
    EXPECT_FALSE(child->managedObjectModel() || child->superentity() || child->propertyNamed("inherited"));
}

TEST(Model, NamesTheEntitiesThatDifferFromAStore)
{
    // Each name stands for one outcome: the same on both sides, present just in the store, present
    // just in the model, or present in both with a different attribute type.
    const StoreMetadata written = metadataOf(R"(<model><entity name="Same"/><entity name="Gone"/>
        <entity name="Changed"><attribute name="a" attributeType="String"/></entity></model>)");
    // The trip through a property list shows that the hashes survive being written and read.
    const StoreMetadata metadata = StoreMetadata::fromPropertyList(written.toPropertyList());
    const ModelRef model = modelFromSourceText(R"(<model><entity name="Same"/><entity name="New"/>
        <entity name="Changed"><attribute name="a" attributeType="Date"/></entity></model>)");

    const Testing::LogCatcher log;
    EXPECT_FALSE(model->isCompatibleWithStoreMetadata(metadata));
    // The three names come in alphabetical order, whichever way they differ, and "Same" is not
    // among them.
    EXPECT_THAT(log.text(), HasSubstr("Changed, Gone and New"));
    // A bare number is a readable property list, but has no place for hashes.
    EXPECT_THAT([] { StoreMetadata::fromPropertyList(PropertyList(1).toBinary()); }, throwsWith("no version hashes"));
}

TEST(Model, DoesNotHoldAnUncertainHashAgainstAStore)
{
    const StoreMetadata metadata = metadataOf(R"(<model><entity name="A"/><entity name="B"/></model>)");
    // Each text first closes the start tag of A and then adds what makes its hash uncertain: an
    // unknown type, a derivation by expression, or names whose order depends on whether case
    // counts.
    for (const QByteArray uncertain : {
             R"(><attribute name="place" attributeType="Composite"/>)",
             R"-(><attribute name="a" attributeType="String" derived="YES" derivationExpression="uppercase:(b)"/>)-",
             R"(><attribute name="URL" attributeType="URI"/><attribute name="name" attributeType="String"/>)",
         }) {
        // B inherits from A, so the doubt about A has to extend to B as well; otherwise B would
        // count as changed.
        const QByteArray source =
            "<model><entity name='B' parentEntity='A'/><entity name='A' " + uncertain + "</entity></model>";
        EXPECT_TRUE(modelFromSourceText(source)->isCompatibleWithStoreMetadata(metadata)) << uncertain.data();
    }
}

TEST(Model, LoadsACompiledFileOrLogsWhyNot)
{
    const Testing::TemporaryFolder folder;
    const QByteArray archive = archivedModel(*modelFromSourceText(librarySource));
    // The space in the name makes sure that the path survives its form as a URL.
    EXPECT_EQ(NSManagedObjectModel::contentsOf(folder.write("Model 2.mom", archive))->entities().size(), 3U);

    const Testing::LogCatcher log;
    // Returns a second function that holds its own copy of the URL, because the matcher has to
    // make the call itself to see the exception.
    const auto loading = [](const QUrl& url) { return [url] { NSManagedObjectModel::contentsOf(url); }; };
    EXPECT_THAT(loading(folder.write("Cut.mom", archive.chopped(9))), throwsWith("truncated"));
    EXPECT_THAT(loading(folder.url("Missing.mom")), throwsWith("no such file"));
    EXPECT_THAT(loading(folder.url()), throwsWith("not a file"));
    // One line for each of the three failures. The successful load came before the catcher was set
    // up and is not counted.
    EXPECT_EQ(log.lines().size(), 3);
    EXPECT_THAT(log.text(), HasSubstr("Cut.mom"));
}

TEST(Model, IsConsistentOrRefusedWhateverBytesAreChanged)
{
    // The fixed seed repeats the same changes on every run, so a failure can be reproduced.
    std::mt19937 random(1);
    const auto mutate = [&](const QByteArray& original, const auto& load) {
        int loaded = 0;
        for (int round = 0; round < 400; ++round) {
            QByteArray data = original;
            // The new byte is taken from elsewhere in the same data, so it tends to be plausible
            // there and gets further than a random one. It may also equal the old byte and change
            // nothing.
            const char byte = original[random() % data.size()];
            data[random() % data.size()] = byte;
            ModelRef model;
            try {
                model = load(data);
            } catch (const Keel::ExceptionError&) {
                // A refusal is a correct outcome. An exception of another type is not caught here
                // and fails the test.
                continue;
            }
            expectConsistent(*model);
            ++loaded;
        }
        // Guards against an empty success: if nearly all of the 400 variants were refused, the
        // consistency check would hardly run.
        EXPECT_GT(loaded, 10);
    };
    // Both runs draw from the same generator, so altering the first also alters the changes made
    // in the second.
    mutate(librarySource, modelFromSourceText);
    mutate(archivedModel(*modelFromSourceText(librarySource)), modelFromArchive);
}
