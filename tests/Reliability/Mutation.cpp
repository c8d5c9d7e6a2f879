/*
 * Makes damaged variants of valid input, either byte by byte or word by word. All choices come
 * from the given RandomValues, so the same seed damages the same input in the same way. Both
 * functions work on their own copy and return it.
 */
#include "Mutation.h"

namespace Testing {

namespace {

// One time in four there are 1 to 8 changes, otherwise 1 or 2.
int damageCount(RandomValues& random)
{
    return 1 + random.below(random.oneIn(4) ? 8 : 2);
}

/// Much of a store is unused space, which holds zeros.
int positionInUse(const QByteArray& data, RandomValues& random)
{
    int position = random.below(data.size());
    // After eight more tries a zero is accepted, so data of nothing but zeros does not loop
    // forever.
    for (int attempts = 0; attempts < 8 && data[position] == '\0'; ++attempts)
        position = random.below(data.size());
    return position;
}

struct Span {
    qsizetype start;
    qsizetype length;
};

/// What stands between the next pair of quotes, or else the word at a random place.
Span anyWord(const QByteArray& text, RandomValues& random)
{
    qsizetype start = random.below(text.size());
    // In a="bc" with start 0, the match is at 1, so the span starts at 3 and has length 5 - 1 - 2
    // = 2. If the closing quote is missing, indexOf gives -1 and the length is held at 0.
    if (const qsizetype assignment = text.indexOf("=\"", start); assignment >= 0 && !random.oneIn(4))
        return {assignment + 2, std::max<qsizetype>(0, text.indexOf('"', assignment + 2) - assignment - 2)};

    // std::isalnum is undefined for negative values, which a plain char above 0x7f may have.
    const auto isLetter = [&](qsizetype index) { return std::isalnum(uchar(text[index])); };
    qsizetype end = start + 1;
    while (start > 0 && isLetter(start) && isLetter(start - 1))
        --start;
    while (end < text.size() && isLetter(end - 1) && isLetter(end))
        ++end;
    return {start, end - start};
}

} // namespace

QByteArray withDamagedBytes(QByteArray data, RandomValues& random)
{
    for (int count = damageCount(random); count > 0; --count) {
        const int position = positionInUse(data, random);
        const int old = uchar(data[position]);
        const int flipped = old ^ (1 << random.below(8));
        // The cast to char wraps the neighbours round: 0xff + 1 gives 0, and 0 - 1 gives 0xff.
        data[position] = char(random.oneOf(std::array{0, 0x7f, 0xff, old + 1, old - 1, flipped, random.below(256)}));
    }
    if (random.oneIn(30))
        data.truncate(random.below(data.size()));
    return data;
}

QByteArray withDamagedText(QByteArray text, RandomValues& random)
{
    static const QByteArrayList awkwardWords =
        QByteArray("|0|-1|2147483648|-9223372036854775808|99999999999999999999|1e999|nan|nil|YES|SELF|@count|$X|%@|%K|"
                   "%1|'|\"|\\|(|{|.|*|(a*)*b|\xff\xc0|\xf0\x9f\x93\x9a")
            .split('|');

    // A removal can leave the text empty, and anyWord needs at least one character.
    for (int count = damageCount(random); count > 0 && !text.isEmpty(); --count) {
        const Span word = anyWord(text, random);
        const Span other = anyWord(text, random);
        const int choice = random.below(10);
        // Half the changes copy a word over another, three in ten put in an awkward one, one in
        // ten removes up to 39 bytes, and one in ten repeats up to 12 bytes, at times 2000-fold.
        if (choice < 5)
            text.replace(word.start, word.length, text.mid(other.start, other.length));
        else if (choice < 8)
            text.replace(word.start, word.length, random.oneOf(awkwardWords));
        else if (choice < 9)
            text.remove(word.start, random.below(40));
        else
            text.insert(word.start, text.mid(word.start, 1 + random.below(12)).repeated(random.oneIn(8) ? 2000 : 1));
    }
    return text;
}

} // namespace Testing
