/*
 * Prepares the operand of a text comparison once and then tests many texts against it. The operand
 * is folded in the constructor; a text is folded in matches(), unless it is ASCII, where the byte
 * map does the same work without a copy. MATCHES goes to the regular expression, and the other
 * operators compare UTF-8 bytes in Implementation. matchesUtf8() spares ASCII texts the way
 * through QString and sends the rest to matches().
 */
#include "TextMatcher.h"

#include "RegularExpression.h"
#include "TextFolding.h"

#include <QtEndian>

#include <array>
#include <numeric>

namespace Persistence {

namespace {

using Operator = NSComparisonPredicate::Operator;

/// What each byte of a text is compared as.
using ByteMap = std::array<uchar, 256>;

// Ignoring case, 65 (A) maps to 97 (a) and 90 (Z) to 122 (z). Bytes from 0x80 up map to
// themselves, so folded UTF-8 passes unchanged.
constexpr ByteMap makeByteMap(Qt::CaseSensitivity sensitivity)
{
    ByteMap map{};
    std::iota(map.begin(), map.end(), 0);
    if (sensitivity == Qt::CaseInsensitive)
        std::iota(&map['A'], &map['Z'] + 1, 'a');
    return map;
}

constexpr ByteMap sameBytes = makeByteMap(Qt::CaseSensitive);
constexpr ByteMap lowerCaseBytes = makeByteMap(Qt::CaseInsensitive);

// A LIKE pattern is kept as bytes too. These two occur in no UTF-8.
constexpr char anyCharacters = '\xff';
constexpr char oneCharacter = '\xfe';

// A backslash makes the next byte literal: a\*b* becomes a, *, b and the mark for any characters.
// A backslash at the very end stands for itself.
std::string withWildcards(std::string_view pattern)
{
    std::string result;
    for (size_t index = 0; index < pattern.size(); ++index) {
        const char byte = pattern[index];
        if (byte == '\\' && index + 1 < pattern.size())
            result += pattern[++index];
        else
            result += byte == '*' ? anyCharacters : byte == '?' ? oneCharacter : byte;
    }
    return result;
}

bool isAscii(std::string_view text)
{
    quint64 bits = 0;
    // A shorter text has no room for the word that ends at its last byte.
    if (text.size() < sizeof(bits))
        return std::ranges::all_of(text, [](uchar byte) { return byte < 0x80; });
    // The last word may overlap the one before it: 20 bytes are read at 0, 8 and 12.
    const char* lastWord = text.data() + text.size() - sizeof(bits);
    for (const char* word = text.data(); word < lastWord; word += sizeof(bits))
        bits |= qFromUnaligned<quint64>(word);
    return ((bits | qFromUnaligned<quint64>(lastWord)) & 0x8080808080808080) == 0;
}

// Skips the continuation bytes of UTF-8, so from the start of é (C3 A9) the index moves by 2.
size_t nextCharacter(std::string_view text, size_t index)
{
    do
        ++index;
    while (index < text.size() && (text[index] & 0xc0) == 0x80);
    return index;
}

} // namespace

/// Works on folded UTF-8, or on ASCII as it is: the byte map is all the folding that needs.
struct TextMatcher::Implementation {
    Operator type;
    NSComparisonPredicate::Options options;
    const ByteMap& map = options.caseInsensitive ? lowerCaseBytes : sameBytes;
    std::string operand = {};
    std::optional<RegularExpression> expression = {};

    // Only the byte of the text is mapped. The operand must be folded already.
    bool isSame(uchar textByte, uchar operandByte) const { return map[textByte] == operandByte; }

    // The caller makes sure that as many bytes as the operand has can be read at text.
    bool hasOperandAt(const char* text) const
    {
        return std::equal(text, text + operand.size(), operand.data(), [&](char a, char b) { return isSame(a, b); });
    }

    bool hasOperandStartingWith(std::string_view text, char first) const
    {
        // The places where the operand still fits: 8 of them for 3 bytes in 10. The text must not
        // be shorter than the operand, or the subtraction wraps around.
        const std::string_view starts = text.substr(0, text.size() - operand.size() + 1);
        for (size_t index = starts.find(first); index != std::string_view::npos;
             index = starts.find(first, index + 1)) {
            if (hasOperandAt(text.data() + index))
                return true;
        }
        return false;
    }

    bool contains(std::string_view text) const
    {
        if (operand.empty() || text.size() < operand.size())
            return operand.empty();
        const char first = operand.front();
        // Means something for a letter only. For the digit 1 it gives byte 17, which does not map
        // to 1, so isSame() prevents a second search; so it does when case matters.
        const char capital = char(first - 'a' + 'A');
        return hasOperandStartingWith(text, first) || (isSame(capital, first) && hasOperandStartingWith(text, capital));
    }

    /// Only the last star is ever tried again, so the time is at worst the product of the two lengths.
    bool isLike(std::string_view text) const
    {
        size_t inText = 0;
        size_t inPattern = 0;
        // Zero means that no star has been met, since the position after a star is at least 1.
        size_t afterStar = 0;
        size_t starEnd = 0;
        while (inText < text.size()) {
            const bool hasPattern = inPattern < operand.size();
            if (hasPattern && operand[inPattern] == anyCharacters) {
                afterStar = ++inPattern;
                starEnd = inText;
            } else if (hasPattern && operand[inPattern] == oneCharacter) {
                ++inPattern;
                inText = nextCharacter(text, inText);
            } else if (hasPattern && isSame(text[inText], operand[inPattern])) {
                ++inPattern;
                ++inText;
            } else if (afterStar > 0) {
                // The last star takes in one more character and the rest of the pattern starts
                // over. For a*bc and abbc, the first b fits but the second is no c, so the star
                // takes the first b and bc matches at 2.
                inPattern = afterStar;
                inText = starEnd = nextCharacter(text, starEnd);
            } else {
                return false;
            }
        }
        // The text is used up, so what is left of the pattern may only be stars, as in a** for a.
        return operand.find_first_not_of(anyCharacters, inPattern) == std::string::npos;
    }

    // Tells how the text stands to the operand, not the reverse. Bytes are compared unsigned,
    // which for UTF-8 is the order of code points.
    std::strong_ordering order(std::string_view text) const
    {
        return std::lexicographical_compare_three_way(text.begin(), text.end(), operand.begin(), operand.end(),
                                                      [&](uchar a, uchar b) { return map[a] <=> b; });
    }

    bool matches(std::string_view text) const
    {
        switch (type) {
        case Operator::Contains:
            return contains(text);
        case Operator::BeginsWith:
            return text.size() >= operand.size() && hasOperandAt(text.data());
        case Operator::EndsWith:
            return text.size() >= operand.size() && hasOperandAt(text.data() + text.size() - operand.size());
        case Operator::Like:
            return isLike(text);
        default:
            return NSComparisonPredicate::isSatisfied(type, order(text));
        }
    }
};

TextMatcher::TextMatcher(Operator type, const QString& operand, NSComparisonPredicate::Options options)
    : _implementation(new Implementation{type, options})
{
    if (type == Operator::Matches) {
        // Folding the case of a pattern would turn \D into \d, so that is left to the engine.
        _implementation->options.caseInsensitive = false;
        _implementation->expression.emplace(folded(operand, _implementation->options),
                                            options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    } else {
        // Folding has to come before the wildcards are marked, because the marking bytes are not
        // UTF-8 and would not survive in a QString.
        const std::string bytes = folded(operand, options).toStdString();
        _implementation->operand = type == Operator::Like ? withWildcards(bytes) : bytes;
    }
}

TextMatcher::~TextMatcher() = default;

bool TextMatcher::matches(const QString& text) const
{
    const Implementation& self = *_implementation;
    // ASCII has no diacritics, and its case is left to the byte map or the regular expression, so
    // folding can be skipped.
    const bool isPlain = std::ranges::all_of(text, [](QChar character) { return character.unicode() < 0x80; });
    const QString comparable = isPlain ? text : folded(text, self.options);
    if (self.expression)
        return self.expression->matches(comparable);
    const QByteArray bytes = comparable.toUtf8();
    return self.matches({bytes.constData(), size_t(bytes.size())});
}

bool TextMatcher::matchesUtf8(std::string_view text) const
{
    // A regular expression needs a QString in any case, so it takes the longer way even for ASCII.
    if (!_implementation->expression && isAscii(text))
        return _implementation->matches(text);
    // Qt drops a leading byte order mark, but here it is part of the value.
    const QString decoded = QString::fromUtf8(text.data(), qsizetype(text.size()));
    return matches(text.starts_with("\xEF\xBB\xBF") ? QChar(QChar::ByteOrderMark) + decoded : decoded);
}

} // namespace Persistence
