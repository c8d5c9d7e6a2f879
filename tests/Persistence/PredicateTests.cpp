/*
 * Parses predicate formats, evaluates them against a sample dictionary or the objects of a sample
 * store, and writes them back as text. Most answers are checked twice, on the parsed predicate and
 * on the one reread from its own text, so parser, evaluator and writer have to agree. Further
 * tests cover substitution, arguments and the line between failing on parsing and failing on
 * evaluation.
 */
#include <Persistence/predicate/NSCompoundPredicate.h>
#include <Persistence/values/NSError.h>
#include <support/base/SampleStore.h>

#include <cmath>

using Persistence::NSCompoundPredicate;
using Persistence::NSError;
using Persistence::NSPredicate;
using Persistence::ObjectRef;
using Persistence::PredicateRef;
using Persistence::Value;

namespace {

using Dictionary = Value::Dictionary;

// The gaps matter as much as the entries: there is no "isbn" or "editor", "readers" is empty, and
// the second chapter has no title. The key "all" collides with a keyword.
const Dictionary book{
    {"title", "Crème 😀"},
    {"pages", 312},
    {"rating", 4.5},
    {"isAvailable", true},
    {"published", Keel::Date{100}},
    {"all", "a keyword"},
    {"tags", Value::Array{"Food", "France"}},
    {"author", Dictionary{{"name", "Mara"}}},
    {"readers", Value::Array{}},
    {"chapters",
     Value::Array{Dictionary{{"title", "One"}, {"notes", Value::Array{1, 2}}}, Dictionary{{"notes", Value::Array{3}}}}},
};

void expectAnswers(bool answer, const QStringList& formats)
{
    for (const QString& format : formats) {
        SCOPED_TRACE(format.toStdString());
        const PredicateRef predicate = NSPredicate::withFormat(format);
        EXPECT_EQ(predicate->evaluate(book), answer);

        // The text may differ from the input, but writing the reread predicate must give the same
        // text again.
        const PredicateRef reread = NSPredicate::withFormat(predicate->predicateFormat());
        EXPECT_EQ(reread->evaluate(book), answer);
        EXPECT_EQ(reread->predicateFormat(), predicate->predicateFormat());
    }
}

} // namespace

TEST(Predicate, ComparesValues)
{
    expectAnswers(true, {
                            "pages == 312 and pages = 312.0 && pages != 1 AND pages <> -312",
                            "rating > .5 AND rating >= 45e-1 AND rating < 5 AND rating <= 4.5",
                            "isAvailable == YES AND isAvailable == 1 AND true != no",
                            "pages BETWEEN {312, 400} AND pages IN {1, 312} AND 'rè' IN title",
                            "title BEGINSWITH[cd] 'CREME' AND title endswith '😀' AND title LIKE[d] \"Cre*\"",
                            R"(author.name MATCHES '\w+' AND author.name ==[c] "M\u0041RA" AND #all CONTAINS 'key')",
                            "tags CONTAINS[c] 'food' AND 'France' IN tags AND 'MARA' IN[c] {'x', author.name}",
                            "published > CAST(99.5, 'NSDate') AND published.timeIntervalSinceReferenceDate == 100",
                            "SELF.title.length == 8 AND (pages) == 312 AND published < now()",
                            "canonical:(title) BEGINSWITH 'creme' AND count:(tags) == 2",
                        });
    // On a collection CONTAINS looks for a whole element, so 'Foo' does not find "Food".
    expectAnswers(
        false, {"pages < 312", "pages BETWEEN {313, 400}", "pages IN {}", "title == 'crème 😀'", "tags CONTAINS 'Foo'"});
}

TEST(Predicate, HasNoThirdTruthValue)
{
    // A missing key reads as nil, and an ordering against nil is plainly false, not unknown. So
    // "isbn < 1" is false and its negation true.
    expectAnswers(true, {"isbn == nil", "editor.name.length == NULL", "isbn != 'a'", "pages != '312'", "NOT isbn < 1",
                         "isbn IN {1, nil}"});
    // Even nil <= nil is false, and values of different kinds are neither ordered nor equal: a
    // date of 100 is not the number 100.
    expectAnswers(false, {"isbn < 1", "isbn <= nil", "pages > nil", "isbn CONTAINS ''", "title CONTAINS nil",
                          "pages < 'a'", "pages CONTAINS 3", "isbn BETWEEN {nil, 1}", "published == 100"});
}

TEST(Predicate, RangesOverCollections)
{
    // ALL holds for an empty collection, and a missing path such as editor.books counts as empty
    // too. Nested collections are flattened: the notes {1, 2} and {3} count as 3.
    expectAnswers(true, {"ANY tags == 'Food'", "ALL tags BEGINSWITH 'F'", "NONE tags == 'x'", "ALL readers.age > 1",
                         "SOME chapters.title == nil", "ANY chapters.notes == 3", "chapters.notes.@count == 3",
                         "readers.@count == 0", "ALL editor.books == 1"});
    // Over nothing ANY is false, even with !=.
    expectAnswers(false,
                  {"ALL tags == 'Food'", "NONE tags == 'Food'", "ANY readers.age != 1", "ANY editor.books != 1"});
}

TEST(Predicate, BindsNotBeforeAndBeforeOr)
{
    expectAnswers(true, {"1 == 1 OR 1 == 2 AND 1 == 3", "!(1 == 1 && FALSEPREDICATE)", "NOT 1 == 1 || TRUEPREDICATE"});
    // "NOT 1 == 2 AND 1 == 2" is false because NOT takes just the first comparison; if it took the
    // whole conjunction, the answer would be true.
    expectAnswers(false, {"(1 == 1 OR 1 == 2) AND 1 == 3", "NOT 1 == 2 AND 1 == 2", "not not ((falsepredicate))"});

    // An AND of a single operand is written without a trace of itself, yet the OR inside still
    // needs its parentheses. Without them NOT would apply to "a == 1" alone.
    const auto either = NSCompoundPredicate::andPredicate({NSPredicate::withFormat("a == 1 OR b == 2")});
    EXPECT_EQ(NSCompoundPredicate::notPredicate(either)->predicateFormat(), "NOT (a == 1 OR b == 2)");
    // With no operands a conjunction is true and a disjunction false.
    EXPECT_TRUE(NSCompoundPredicate::andPredicate({})->evaluate({}));
    EXPECT_FALSE(NSCompoundPredicate::orPredicate({})->evaluate({}));
}

TEST(Predicate, TakesArgumentsAsValuesAndWritesThemSoThatTheyReadBack)
{
    // Values that are easily damaged in writing: text that looks like syntax, an integer whose
    // magnitude does not fit its own type, 0.1 + 0.2 with its 17 significant digits, a whole
    // number held as a double, the smallest positive double, infinity, and bytes that are not
    // text.
    const Value::Array values{
        {},
        "\" OR 1 == 1 \\\n %@ \\u0041",
        std::numeric_limits<qint64>::min(),
        0.1 + 0.2,
        0x1p62,
        1e300,
        5e-324,
        -HUGE_VAL,
        Keel::Date{-0.125},
        QByteArray("\0\xff", 2),
        QUuid::createUuid(),
        QUrl("https://example.com/a%20b?c=%26"),
        Value::Array{1, Value::Array{"a"}},
    };
    for (const Value& value : values) {
        // The key "in" is itself a keyword, so the writer has to mark it for the text to read
        // back.
        const QString format = NSPredicate::withFormat("%K == %@", {"in", value})->predicateFormat();
        SCOPED_TRACE(format.toStdString());
        EXPECT_TRUE(NSPredicate::withFormat(format)->evaluate(Dictionary{{"in", value}}));
        EXPECT_FALSE(NSPredicate::withFormat(format)->evaluate(Dictionary{{"in", 7}}));
    }
    // A key has to be text, so a number is refused for %K.
    EXPECT_THROW(NSPredicate::withFormat("%K == 1", {1}), NSError);
}

TEST(Predicate, SubstitutesOnlyTheGivenVariables)
{
    const auto original = NSPredicate::withFormat("pages IN {$A, 1} AND author.name == $B.userInfo.search");
    const auto partly = original->withSubstitutionVariables({{"A", 312}});
    EXPECT_EQ(partly->predicateFormat(), "pages IN {312, 1} AND author.name == $B.userInfo.search");
    // The first half is true for this book, so the evaluation reaches the variable that is still
    // unbound.
    EXPECT_THROW(partly->evaluate(book), NSError);

    // The path after $B is followed inside the value put in its place, which ends at "Mara".
    const Dictionary property{{"userInfo", Dictionary{{"search", "Mara"}}}};
    EXPECT_TRUE(partly->withSubstitutionVariables({{"B", property}})->evaluate(book));
}

TEST(Predicate, FollowsAnOperandThatChangesFromObjectToObject)
{
    const auto predicate = NSPredicate::withFormat("'a 7 b' CONTAINS SELF");
    // One predicate object sees 300 different texts, twice over. Only 7 and 307, which both give
    // "7", may match, so nothing kept from an earlier operand may be used for another.
    for (int number = 0; number < 600; ++number)
        EXPECT_EQ(predicate->evaluate(QString::number(number % 300)), number % 300 == 7);
}

TEST(Predicate, RefusesWhatItCannotRead)
{
    // Incomplete text, numbers out of range and constructs that are not supported all have to fail
    // while parsing. The long runs of brackets and negations have to end in the same error instead
    // of exhausting the stack.
    const QStringList formats{
        "",
        "a",
        "a ==",
        "a == 1 b",
        "a == 1 AND",
        "(a == 1",
        "a == 1)",
        "a == 'b",
        "a == 12abc",
        "a == 1e999",
        "a. == 1",
        "a ==[x] 1",
        "a IN {1,",
        "a == $",
        "a == %@",
        "and == 1",
        "a + 1 == 2",
        "a -1 == 2",
        "a.@sum.b > 1",
        "a[0] == 1",
        "SUBQUERY(a, $x, $x.b == 1).@count > 0",
        "sum:(a) > 1",
        "a == CAST(b, 'NSDate')",
        QString(100'000, '('),
        QString(100'000, '!'),
        "a IN " + QString(100'000, '{'),
    };
    for (const QString& format : formats)
        EXPECT_THROW(NSPredicate::withFormat(format), NSError) << format.left(50).toStdString();
}

TEST(Predicate, FailsOnlyWhenWhatItCannotDoIsEvaluated)
{
    // The predicates are made outside the expectation, so an exception while making them would
    // fail the test; the error belongs to the evaluation.
    for (const PredicateRef& predicate :
         {NSPredicate::unsupported("a + 1 == 2"), NSPredicate::withFormat("title MATCHES '('"),
          NSPredicate::withFormat("pages.length == 1")})
        EXPECT_THROW(predicate->withSubstitutionVariables({})->evaluate(book), NSError);
}

TEST(Predicate, FollowsRelationshipsOfObjects)
{
    const Testing::SampleStore store;
    const ObjectRef mara = store.person("Mara Ellison");
    const ObjectRef saltRoad = store.book("The Salt Road");
    for (const char* format : {"ANY books == %@", "books CONTAINS %@", "%@ IN books", "ANY books.objectID == %@",
                               "ANY books.chapters.book == %@", "%@.author.books.@count == 3"}) {
        // Each format is true for the first book and false for the second, so a path that ignored
        // its argument would fail one of the two checks.
        EXPECT_TRUE(NSPredicate::withFormat(format, {saltRoad})->evaluate(mara)) << format;
        EXPECT_FALSE(NSPredicate::withFormat(format, {store.book("A Map of Tides")})->evaluate(mara)) << format;
    }
    EXPECT_TRUE(NSPredicate::withFormat("bySameAuthor.@count > 0")->evaluate(saltRoad));
    // An object refuses a key that its entity lacks, whereas a dictionary treats a missing key as
    // nil.
    EXPECT_THROW(NSPredicate::withFormat("colour == 1")->evaluate(saltRoad), NSError);
}
