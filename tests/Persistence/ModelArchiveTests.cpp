/*
 * Writes keyed archives object by object, or compiles them from source text, and reads them back
 * as models and predicates. The fixture's helpers pass Uids upward: a property goes into an
 * entity, the entity into a model root, and the encoded root into the reader. One archiver serves
 * a whole test, so a test can load several roots from it. An object has to be added before another
 * can refer to it, unless its Uid was reserved first.
 */
#include <Persistence/model/ModelArchive.h>
#include <Persistence/model/ModelSource.h>
#include <Persistence/model/PredicateArchive.h>
#include <Persistence/predicate/NSPredicate.h>
#include <support/base/Printing.h>
#include <support/base/Throws.h>

using Persistence::archivedModel;
using Persistence::archivePredicate;
using Persistence::KeyedArchiver;
using Persistence::KeyedUnarchiver;
using Persistence::modelFromArchive;
using Persistence::modelFromSourceText;
using Persistence::ModelRef;
using Persistence::NSPredicate;
using Persistence::PredicateRef;
using Persistence::PropertyList;
using Persistence::unarchivePredicate;
using Persistence::ValidationRule;
using Persistence::Value;
using Testing::throwsWith;

namespace {

/// Builds archives by hand, in forms that our own compiler does not write.
class ModelArchive : public testing::Test {
protected:
    using Uid = PropertyList::Uid;
    using Entries = std::vector<std::pair<QString, Uid>>;

    Uid attribute(const QString& name, PropertyList::Dictionary keys = {})
    {
        keys.insert({{"NSPropertyName", archiver.addString(name)}, {"NSAttributeType", 700}});
        return archiver.addObject({"NSAttributeDescription"}, keys);
    }

    // The names in the property list are given apart from the names inside the attribute objects,
    // so the caller has to keep the two in step. Without a parent, a default Uid is still written
    // under the superentity key.
    Uid entity(const QString& name, const Entries& properties, Uid parent = {})
    {
        return archiver.addObject({"NSEntityDescription"}, {{"NSEntityName", archiver.addString(name)},
                                                            {"NSProperties", archiver.addDictionary(properties)},
                                                            {"NSSuperentity", parent}});
    }

    ModelRef load(const Entries& entities)
    {
        // Each call adds a new root. Entities from earlier calls stay in the archiver, but the
        // root handed over for encoding decides which model is read.
        const Uid model =
            archiver.addObject({"NSManagedObjectModel"}, {{"NSEntities", archiver.addDictionary(entities)}});
        return modelFromArchive(archiver.encodedData(model));
    }

    ModelRef loadWithRule(Uid predicate)
    {
        // Predicates and warnings are two parallel arrays: the text at index 0 belongs to the
        // predicate at index 0.
        const Uid validated = attribute("a", {{"NSValidationPredicates", archiver.addArray({predicate})},
                                              {"NSValidationWarnings", archiver.addValue(Value::Array{"Too odd."})}});
        return load({{"A", entity("A", {{"a", validated}})}});
    }

    KeyedArchiver archiver;
};

} // namespace

TEST_F(ModelArchive, GivesRepeatedPropertiesToTheAncestor)
{
    // The child repeats "first" through a proxy for the parent's own object, and "second" as a
    // separate object of the same name. Both have to end up as the parent's properties, with
    // nothing extra in the child's list.
    const Uid first = attribute("first");
    const Uid parent = entity("Parent", {{"first", first}, {"second", attribute("second")}});
    const Uid proxy = archiver.addObject({"_NSPropertyDescriptionProxy"}, {{"NSUnderlyingProperty", first}});
    const Uid child = entity("Child", {{"first", proxy}, {"second", attribute("second")}}, parent);

    // The child is listed ahead of its parent, so the result may not depend on ancestors coming
    // first.
    const ModelRef model = load({{"Child", child}, {"Parent", parent}});
    EXPECT_EQ(model->entityNamed("Child")->properties(), model->entityNamed("Parent")->properties());
}

TEST_F(ModelArchive, ToleratesUnknownClassesThatTheModelCanDoWithout)
{
    const Uid unknown = archiver.addObject({"Custom"}, {});
    // A default value of an unknown class is dropped and reads as the empty value; the attribute
    // itself stays.
    const ModelRef model = load({{"A", entity("A", {{"a", attribute("a", {{"NSDefaultValue", unknown}})}})}});
    EXPECT_EQ(model->entityNamed("A")->attributesByName().at("a")->defaultValue(), Value());

    // The rule keeps its warning although its predicate could not be read. The failure waits for
    // the evaluation and then names the class.
    const ValidationRule rule = loadWithRule(unknown)->entityNamed("A")->propertyNamed("a")->validationRules().at(0);
    EXPECT_EQ(std::get<QString>(rule.warning), "Too odd.");
    EXPECT_THAT([&] { rule.predicate->evaluate("text"); }, throwsWith("Custom"));

    // An unknown property or root leaves nothing sensible to fall back on, so here the loading
    // itself fails.
    EXPECT_THAT([&] { load({{"A", entity("A", {{"a", unknown}})}}); }, throwsWith("\"a\" is of an unknown kind"));
    EXPECT_THAT([&] { modelFromArchive(archiver.encodedData(unknown)); }, throwsWith("does not hold a model"));
}

TEST_F(ModelArchive, RefusesCyclicAndExponentiallySharedPredicates)
{
    const auto conjunction = [&](Uid operand) -> PropertyList::Dictionary {
        // Both operands are the same Uid. The archive grows by a few objects per level, while the
        // tree it describes doubles: 60 levels unfold to 2^60 leaves.
        return {{"NSCompoundPredicateType", 1}, {"NSSubpredicates", archiver.addArray({operand, operand})}};
    };
    // The predicate has to contain its own Uid, so that is reserved before the contents are
    // defined.
    const Uid cyclic = archiver.reserve();
    archiver.define(cyclic, {"NSCompoundPredicate"}, conjunction(cyclic));
    Uid shared = archivePredicate(archiver, NSPredicate::truePredicate());
    for (int level = 0; level < 60; ++level)
        shared = archiver.addObject({"NSCompoundPredicate"}, conjunction(shared));

    // The refusal has to come while loading, since nothing here evaluates the rule.
    EXPECT_THAT([&] { loadWithRule(cyclic); }, throwsWith("cyclic"));
    EXPECT_THAT([&] { loadWithRule(shared); }, throwsWith("too large"));
}

TEST_F(ModelArchive, KeepsEveryFormOfPredicate)
{
    for (const char* format : {
             "a < 1 AND b <= 2.5 AND (c > -3 OR NOT d >= $LOW) AND e != nil AND f == YES",
             "a BEGINSWITH[c] 'x' OR a ENDSWITH[d] 'y' OR a CONTAINS[cd] 'z' OR a LIKE '*' OR SELF MATCHES '.+'",
             "ANY books.title IN {'a', $B} AND ALL books.pages BETWEEN {1, 2} AND books.@count == $SOURCE.a.b",
             "date > CAST(12.5, 'NSDate')",
             "TRUEPREDICATE OR FALSEPREDICATE",
         }) {
        // Several formats hold unbound variables, so the written forms are compared instead of
        // answers.
        const PredicateRef predicate = NSPredicate::withFormat(format);
        KeyedUnarchiver unarchiver(archiver.encodedData(archivePredicate(archiver, predicate)));
        EXPECT_EQ(unarchivePredicate(unarchiver.root())->predicateFormat(), predicate->predicateFormat());
    }
}

TEST_F(ModelArchive, KeepsAPredicateThatIsNotUnderstoodUntilItIsUsed)
{
    // Reading the source must not fail on the unsupported SUBQUERY, and the text has to survive
    // archiving, because the error on evaluation still names it.
    const ModelRef source = modelFromSourceText(R"(<model><entity name="A"/>
        <fetchRequest name="odd" entity="A" predicateString="SUBQUERY(b, $b, $b.c > 1).@count > 0"/></model>)");
    const PredicateRef predicate =
        modelFromArchive(archivedModel(*source))->fetchRequestTemplatesByName().at("odd").predicate;
    EXPECT_THAT([&] { predicate->evaluate({}); }, throwsWith("SUBQUERY"));
}

TEST_F(ModelArchive, LimitsLeaveRoomForALargeModel)
{
    // The counterpart to the refusals of oversized input: 40 entities with 60 attributes make 2400
    // attributes, each with a minimum to be checked, and that must still load.
    QByteArray attributes;
    for (int index = 0; index < 60; ++index)
        attributes += QString("<attribute name='a%1' attributeType='Float' minValueString='0'/>").arg(index).toUtf8();
    QByteArray source = "<model>";
    for (int index = 0; index < 40; ++index)
        source += QString("<entity name='E%1'>").arg(index).toUtf8() + attributes + "</entity>";

    EXPECT_EQ(modelFromArchive(archivedModel(*modelFromSourceText(source + "</model>")))->entities().size(), 40U);
}
