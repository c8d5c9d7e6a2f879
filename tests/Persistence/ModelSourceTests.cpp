/*
 * Feeds small XML models to the source reader and checks the defaults, validation rules, indexes
 * and error messages that result. Defaults and rules are examined after a trip through the
 * compiled archive, while indexes and errors come straight from the reader. Most tests walk a
 * table of cases, so a new case usually needs one more row.
 */
#include <Persistence/model/ModelArchive.h>
#include <Persistence/model/ModelSource.h>
#include <Persistence/predicate/NSPredicate.h>
#include <support/base/Printing.h>
#include <support/base/Throws.h>

using Persistence::archivedModel;
using Persistence::modelFromArchive;
using Persistence::modelFromSourceText;
using Persistence::ModelRef;
using Persistence::NSAttributeDescription;
using Persistence::ValidationRule;
using Persistence::Value;
using Testing::throwsWith;

namespace {

/// By way of the compiled form, as the program gets it.
NSAttributeDescription compiledAttribute(const QByteArray& type, const QByteArray& settings)
{
    // The settings are pasted into the tag as they are, so they may hold several XML attributes
    // but have to bring their own quotes.
    const ModelRef source = modelFromSourceText("<model><entity name='A'><attribute name='a' attributeType='" + type
                                                + "' " + settings + "/></entity></model>");
    // The attribute is returned by value because the model is a temporary that goes at the end of
    // this statement; a pointer into it would dangle.
    return *modelFromArchive(archivedModel(*source))->entityNamed("A")->attributesByName().at("a");
}

} // namespace

TEST(ModelSource, GivesDefaultsTheTypeOfTheirAttribute)
{
    // An expected {} means that text unfit for the type gives no default, instead of failing the
    // load. "0.0" is whole and passes as an integer, 1.5 does not, and 40000 exceeds the 16-bit
    // maximum of 32767. 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour
    // through floating point would show. Empty text is a real default for a String but none for a
    // Float.
    const std::vector<std::tuple<QByteArray, QByteArray, Value>> cases{
        {"Integer 16", "0.0", 0},
        {"Integer 16", "40000", {}},
        {"Integer 32", "1.5", {}},
        {"Integer 64", "9007199254740993", 9007199254740993},
        {"Double", "2", 2.0},
        {"Double", "nan", {}},
        {"Decimal", "12.5", 12.5},
        {"Float", "", {}},
        {"Boolean", "YES", true},
        {"Boolean", "0", false},
        {"String", "", ""},
        {"UUID", "00000000-0000-0000-0000-000000000000", QUuid()},
        {"UUID", "soon", {}},
        {"URI", "https://example.org", QUrl("https://example.org")},
        {"Transformable", "text", {}},
    };
    for (const auto& [type, text, expected] : cases) {
        const Value value = compiledAttribute(type, "defaultValueString='" + text + "'").defaultValue();
        EXPECT_EQ(value, expected) << type.data();
        // The kind of value held is compared as well, so a Double default stored as the integer 2
        // is caught even if the two compare equal.
        EXPECT_EQ(value.storage().index(), expected.storage().index()) << type.data();
    }
    // For dates the interval counts and the text 'today' is ignored.
    EXPECT_EQ(compiledAttribute("Date", "defaultValueString='today' defaultDateTimeInterval='-60.5'").defaultValue(),
              Value(Keel::Date{-60.5}));
}

TEST(ModelSource, TurnsLimitsIntoRulesWithTheirCodes)
{
    // The valid value lies exactly on the limit where there is one, so limits are inclusive: 2.5
    // passes a maximum of 2.5 and 2.6 fails. For strings the limit is a length, so "ab" meets a
    // minimum of 2 and "a" does not. The XML reader turns &quot; into a quote before the
    // expression is used, and the expression has to match the whole text, which is why a trailing
    // "a" fails.
    const std::vector<std::tuple<QByteArray, QByteArray, Value, Value, int>> cases{
        {"Integer 16", "minValueString='1'", 1, 0, 1620},
        {"Double", "maxValueString='2.5'", 2.5, 2.6, 1610},
        {"String", "minValueString='2'", "ab", "a", 1670},
        {"String", "maxValueString='2'", "ab", "abc", 1660},
        {"String", R"(regularExpressionString='\d+&quot;')", "12\"", "12\"a", 1680},
        {"Date", "minDateTimeInterval='10'", Keel::Date{10}, Keel::Date{9}, 1640},
        {"Date", "maxDateTimeInterval='10'", Keel::Date{10}, Keel::Date{11}, 1630},
    };
    for (const auto& [type, limit, valid, invalid, code] : cases) {
        SCOPED_TRACE(limit.data());
        const std::vector<ValidationRule> rules = compiledAttribute(type, limit).validationRules();
        // Stops this test if the count is wrong, since the lines below index the first rule.
        ASSERT_EQ(rules.size(), 1U);
        EXPECT_TRUE(rules[0].predicate->evaluate(valid));
        EXPECT_FALSE(rules[0].predicate->evaluate(invalid));
        // These warnings hold a number; std::get would throw if the rule carried a text instead.
        EXPECT_EQ(std::get<int>(rules[0].warning), code);
    }
}

TEST(ModelSource, TurnsTheOlderIndexesIntoFetchIndexes)
{
    const ModelRef model = modelFromSourceText(R"(<model><entity name="A">
        <attribute name="a" attributeType="Date" indexed="YES"/><attribute name="b" attributeType="Date"/>
        <compoundIndexes><compoundIndex><index value="b"/><index value="a"/></compoundIndex></compoundIndexes>
        </entity></model>)");
    // The indexed attribute gives an index under its own name. The compound one joins its names
    // with an underscore in the order listed, so b before a gives "b_a". Attribute b, which is not
    // marked, gets no index of its own.
    EXPECT_THAT(model->entityNamed("A")->indexes(),
                testing::ElementsAre(testing::FieldsAre("a", testing::SizeIs(1)),
                                     testing::FieldsAre("b_a", testing::SizeIs(2))));
}

TEST(ModelSource, RefusesWhatIsWrongAndNamesTheLine)
{
    // The content may close entity A and open B itself, as the case with the mismatched inverse
    // does; the closing tag added here then ends B.
    const auto inEntity = [](const QByteArray& content) {
        return QByteArray("<entity name='A'>" + content + "</entity>");
    };
    // A chain in which each entity is the parent of the next. Entity "64" has the 64 ancestors 0
    // to 63, and the message has to name it although the chain goes on to 1000.
    QByteArray longLineage = "<entity name='0'/>";
    // A gets 1000 attributes and 1000 children that inherit them, about a million inherited
    // entries from a short text. The children stand before A, and the tag of A stays open until
    // the table closes it.
    QByteArray wideFamily = "<entity name='A'>";
    for (int index = 0; index < 1000; ++index) {
        longLineage += QString("<entity name='%1' parentEntity='%2'/>").arg(index + 1).arg(index).toUtf8();
        wideFamily.prepend(QString("<entity name='%1' parentEntity='A'/>").arg(index).toUtf8());
        wideFamily += QString("<attribute name='%1'/>").arg(index).toUtf8();
    }

    const std::vector<std::pair<QByteArray, std::string>> cases{
        {"<entity name='A'></entry>", "The XML is malformed"},
        {QByteArray("<a>").repeated(200'000), "The XML is nested too deeply"},
        {"<entity/>", "An entity has no valid name"},
        {"<entity name='A'/><entity name='A'/>", "Two entities are named \"A\""},
        {"<entity name='A' parentEntity='B'/>", "The parent entity \"B\" of \"A\" does not exist"},
        {"<entity name='A' parentEntity='B'/><entity name='B' parentEntity='A'/>",
         "The parent entities of \"A\" form a cycle"},
        {longLineage, "The entity \"64\" has too many ancestors"},
        {wideFamily + "</entity>", "The model has too many properties"},
        {inEntity("<attribute name='a'/>") + "<entity name='B' parentEntity='A'><attribute name='a'/></entity>",
         "The entity \"B\" has two properties named \"a\""},
        {inEntity("<attribute name='a' attributeType='Text'/>"), "\"Text\" is not a valid attributeType"},
        {inEntity("<attribute name='a' attributeType='Float' minValueString='x'/>"),
         "\"x\" is not a valid minValueString"},
        {inEntity("<relationship name='r' destinationEntity='B'/>"), "The destination entity \"B\" of \"A.r\""},
        {inEntity("<relationship name='r' destinationEntity='A' minCount='-1'/>"),
         "The relationship \"A.r\" has a negative"},
        {inEntity("<relationship name='r' destinationEntity='A' inverseName='a'/><attribute name='a'/>"),
         "The inverse \"a\" of \"A.r\" is not a relationship"},
        {inEntity("<relationship name='r' destinationEntity='B' inverseName='s'/></entity><entity name='B'>"
                  "<relationship name='s' destinationEntity='B'/>"),
         "The inverse \"B.s\" of \"A.r\" leads to \"B\", not back to \"A\""},
        {inEntity("<uniquenessConstraints><uniquenessConstraint><constraint "
                  "value='b'/></uniquenessConstraint></uniquenessConstraints>"),
         "A uniqueness constraint of \"A\" names \"b\""},
        {"<entity name='A'/>" + QByteArray("<fetchRequest name='all' entity='A'/>").repeated(2), "Two fetch requests"},
    };
    for (const auto& [content, reason] : cases) {
        const QByteArray source = "<model>\n" + content + "\n</model>";
        EXPECT_THAT([&] { modelFromSourceText(source); }, throwsWith("Line 2: " + reason));
    }
    // These are whole documents rather than the content of a <model>, so they cannot go through
    // the table.
    EXPECT_THAT([] { modelFromSourceText("<!DOCTYPE model [<!ENTITY a 'b'>]><model/>"); }, throwsWith("document type"));
    EXPECT_THAT([] { modelFromSourceText("<plist/>"); }, throwsWith("where <model> belongs"));
    EXPECT_THAT([] { modelFromSourceText("<model/><model/>"); }, throwsWith("malformed"));
}
