/*
 * Runs TextMatcher over a table of texts, operators and operands, and asks each matcher twice,
 * once with UTF-16 and once with UTF-8, expecting one answer. The second test is about effort:
 * patterns that invite endless backtracking must end in an answer or an error.
 */
#include <Persistence/predicate/TextMatcher.h>
#include <Persistence/values/NSError.h>
#include <support/base/Environment.h>

using Persistence::NSComparisonPredicate;
using Persistence::NSError;
using Persistence::TextMatcher;
using enum NSComparisonPredicate::Operator;

namespace {

// Without options, text is compared code point by code point, so that "e" with a combining accent
// differs from the single character "é" in the table below.
constexpr NSComparisonPredicate::Options exact{};
constexpr NSComparisonPredicate::Options anyCase{.caseInsensitive = true};
constexpr NSComparisonPredicate::Options anyAccent{.diacriticInsensitive = true};
constexpr NSComparisonPredicate::Options anyForm{.caseInsensitive = true, .diacriticInsensitive = true};

} // namespace

TEST(TextMatcher, GivesTheSameAnswerInBothEncodings)
{
    // Some rows guard against shortcuts. "[" and "{" differ in the same bit as "A" and "a", so
    // folding case by that bit alone would find "[" in "{@". The emoji is above U+FFEE as a code
    // point, although its first UTF-16 unit, 0xD83D, is smaller. In "é😀" each "?" must take one
    // character, whether that is two UTF-8 bytes or two UTF-16 units.
    const struct {
        QString text;
        NSComparisonPredicate::Operator type;
        NSComparisonPredicate::Options options;
        QString operand;
        bool matches;
    } cases[] = {
        {"The Salt Road", Contains, exact, "salt", false},
        {"The Salt Road", Contains, anyCase, "sALT", true},
        {"a sample of SALT", Contains, anyForm, "sált", true},
        {"long and plain until the é", Contains, anyForm, "THE E", true},
        {"sal", Contains, anyCase, "salt", false},
        {"{@", Contains, anyCase, "[", false},
        {"", Contains, exact, "", true},
        {"Crème", Contains, anyCase, "CREME", false},
        {"Cre\u0300me", Contains, anyCase, "CRÈME", true},
        {"Crème", BeginsWith, anyAccent, "Cre", true},
        {"Crème", BeginsWith, anyAccent, "cre", false},
        {"Straße", EndsWith, anyCase, "SSE", true},
        {"e", EndsWith, exact, "me", false},
        {"İSTANBUL", EqualTo, anyForm, "istanbul", true},
        {"ΟΔΟΣ", EqualTo, anyForm, "οδός", true},
        {"कुल", EqualTo, anyForm, "कल", false},
        {"e\u0301", NotEqualTo, exact, "é", true},
        {QChar(QChar::ByteOrderMark) + QString("a"), BeginsWith, anyCase, "a", false},
        {"B", LessThan, exact, "a", true},
        {"B", LessThan, anyCase, "a", false},
        {"😀", GreaterThan, anyCase, "\uffee", true},
        {"report.TXT", Like, anyCase, "r*.t?t*", true},
        {"report.txt", Like, exact, "*.t", false},
        {"aXbXbc", Like, exact, "a*bc", true},
        {"é😀", Like, exact, "??", true},
        {"é😀", Like, exact, "*???", false},
        {"a*", Like, exact, R"(a\*)", true},
        {"ab", Like, exact, R"(a\*)", false},
        {"ab12", Matches, exact, "[a-z]+", false},
        {"AB12", Matches, anyCase, R"([a-z]\D\d+)", true},
        {"café\nau lait", Matches, anyAccent, "cafe.+", true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE((test.text + " against " + test.operand).toStdString());
        const TextMatcher matcher(test.type, test.operand, test.options);
        EXPECT_EQ(matcher.matches(test.text), test.matches);
        // toStdString gives UTF-8, so both calls see the same characters in different code units.
        EXPECT_EQ(matcher.matchesUtf8(test.text.toStdString()), test.matches);
    }
}

TEST(TextMatcher, EndsOnHostilePatterns)
{
    // The text has no "b", so every way of placing the 200 stars fails. A matcher that tried them
    // all would not come to an end in practice.
    const QString text(2000, 'a');
    EXPECT_FALSE(TextMatcher(Like, QString("*a").repeated(200) + 'b', exact).matches(text));
    // A pattern with a syntax error is refused on construction, before there is any text to match.
    EXPECT_THROW(TextMatcher(Matches, "(a", exact), NSError);

    // A run of letters can be split between the two plus signs in exponentially many ways, and
    // without a "b" all of them fail. Giving up is reported as an error, since false would claim
    // an answer that was not found.
    const TextMatcher exponential(Matches, "(a+)+b", exact);
    EXPECT_THROW(exponential.matches(text), NSError);
    // The same matcher still answers after it has given up once.
    EXPECT_TRUE(exponential.matches("aab"));
}
