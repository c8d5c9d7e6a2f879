/*
 * Cuts the text of a predicate into tokens, from left to right. scanFormat asks a Scanner for one
 * token after another up to the End; each request skips blanks, notes where the token starts and
 * lets the next characters choose the rule that reads it. Arguments are taken in the order of
 * their placeholders and become finished tokens, so their content is never scanned. A failure is
 * thrown as an NSError that names the start of the token at hand.
 */
#include "FormatScanner.h"

namespace Persistence {

namespace {

using Kind = FormatToken::Kind;

/// The longer ones first.
constexpr QStringView symbols[] = {u"==", u"!=", u"<>", u"<=", u"=<", u">=", u"=>", u"&&", u"||", u"=", u"<",
                                   u">",  u"!",  u"(",  u")",  u"{",  u"}",  u"[",  u"]",  u",",  u".", u":"};

bool isDigit(QChar character)
{
    return character >= '0' && character <= '9';
}

bool isWordCharacter(QChar character)
{
    return character.isLetterOrNumber() || character == '_';
}

class Scanner {
public:
    Scanner(const QString& format, const std::vector<Value>& arguments)
        : _format(format)
        , _arguments(arguments)
    {}

    FormatToken next()
    {
        takeWhile([](QChar character) { return character.isSpace(); });
        _start = _position;
        FormatToken token = _position < _format.size() ? scanToken() : FormatToken();
        token.position = _start;
        return token;
    }

private:
    // Past the end this gives a null character, which is no blank, digit or letter, so takeWhile
    // and the checks in scanToken stop there without testing the length.
    QChar peek(qsizetype offset = 0) const
    {
        return _position + offset < _format.size() ? _format[_position + offset] : QChar();
    }

    bool accept(QStringView text)
    {
        const bool isNext = QStringView(_format).sliced(_position).startsWith(text);
        _position += isNext ? text.size() : 0;
        return isNext;
    }

    QString takeWhile(bool (*isWanted)(QChar))
    {
        const qsizetype start = _position;
        while (isWanted(peek()))
            ++_position;
        return _format.sliced(start, _position - start);
    }

    [[noreturn]] void fail(const QString& reason) const { throw formatError(_format, _start, reason); }

    FormatToken scanToken()
    {
        // A minus belongs to the number after it: -5, .5 and -.5 each become one constant, while a
        // minus before anything else matches no rule below and fails.
        if (const int sign = peek() == '-'; isDigit(peek(sign)) || (peek(sign) == '.' && isDigit(peek(sign + 1))))
            return {.kind = Kind::Constant, .constant = scanNumber()};
        if (peek() == '"' || peek() == '\'')
            return {.kind = Kind::Constant, .constant = scanText()};
        if (accept(u"%@"))
            return {.kind = Kind::Constant, .constant = takeArgument()};
        if (accept(u"%K"))
            return {Kind::Key, takeKeyArgument()};
        if (accept(u"$"))
            return {Kind::Variable, scanWord()};
        if (accept(u"#"))
            return {Kind::Key, scanWord()};
        if (accept(u"@"))
            return {Kind::Key, scanCollectionKey()};
        if (isWordCharacter(peek()))
            return {Kind::Word, scanWord()};
        for (const QStringView symbol : symbols) {
            if (accept(symbol))
                return {Kind::Symbol, symbol.toString()};
        }
        fail(QString("“%1” is not understood").arg(peek()));
    }

    QString scanWord()
    {
        QString word = takeWhile(isWordCharacter);
        if (word.isEmpty())
            fail("a name is missing");
        return word;
    }

    QString scanCollectionKey()
    {
        if (scanWord() != u"count")
            fail("of the collection operators only @count is supported");
        return "@count";
    }

    Value scanNumber()
    {
        accept(u"-");
        takeWhile(isDigit);
        if (accept(u"."))
            takeWhile(isDigit);
        // The sign is taken here because the word characters below would stop at it: 1e-5 has to
        // be read whole.
        if ((accept(u"e") || accept(u"E")) && !accept(u"-"))
            accept(u"+");
        // Letters stuck to the digits are taken too, so 12abc fails as one bad number instead of
        // passing as 12 and a word.
        takeWhile(isWordCharacter);

        const QString text = _format.sliced(_start, _position - _start);
        bool isValid = false;
        if (const qint64 integer = text.toLongLong(&isValid); isValid)
            return integer;
        if (const double real = text.toDouble(&isValid); isValid)
            return real;
        fail(QString("“%1” is no number").arg(text));
    }

    QString scanText()
    {
        const QChar quote = _format[_position++];
        QString text;
        while (_position < _format.size()) {
            const QChar character = _format[_position++];
            if (character == quote)
                return text;
            text += character == '\\' ? scanEscape() : character;
        }
        fail("a text has no closing quote");
    }

    /// A backslash before anything else stays, since patterns have their own use for it.
    QChar scanEscape()
    {
        if (const qsizetype index = QStringView(uR"(\"'nrt)").indexOf(peek()); index >= 0) {
            ++_position;
            return u"\\\"'\n\r\t"[index];
        }
        // fromHex skips what is no hex digit, so only real digits come back unchanged: 00e9 gives
        // é, but 00zz returns as 00. On a mismatch the position stays put, and what follows the
        // backslash is read as ordinary text.
        const QByteArray digits = _format.mid(_position + 1, 4).toLatin1();
        if (peek().toLower() != 'u' || QByteArray::fromHex(digits).toHex() != digits.toLower() || digits.size() < 4)
            return '\\';
        _position += 5;
        return QChar(digits.toUShort(nullptr, 16));
    }

    // Both placeholders share one counter: for "%K == %@" the first argument is the key and the
    // second the constant.
    const Value& takeArgument()
    {
        if (_argumentIndex == _arguments.size())
            fail("an argument is missing");
        return _arguments[_argumentIndex++];
    }

    QString takeKeyArgument()
    {
        const auto* key = takeArgument().getIf<QString>();
        if (!key)
            fail("the argument of %K is no text");
        return *key;
    }

    const QString& _format;
    const std::vector<Value>& _arguments;
    size_t _argumentIndex = 0;
    qsizetype _position = 0;
    /// Of the token being scanned.
    qsizetype _start = 0;
};

} // namespace

std::vector<FormatToken> scanFormat(const QString& format, const std::vector<Value>& arguments)
{
    Scanner scanner(format, arguments);
    std::vector<FormatToken> tokens;
    do
        tokens.push_back(scanner.next());
    while (tokens.back().kind != Kind::End);
    return tokens;
}

NSError formatError(const QString& format, qsizetype position, const QString& reason)
{
    // Positions count from 0 inside and from 1 in the message. One call fills in all three texts,
    // so a %2 within the quoted format is not taken for a place marker.
    return {NSCoreDataError, QString("The predicate “%1” cannot be read at character %2: %3.")
                                 .arg(format.left(200), QString::number(position + 1), reason)};
}

} // namespace Persistence
