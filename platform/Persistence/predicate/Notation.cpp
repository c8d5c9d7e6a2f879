/*
 * Translates operators to their spellings and back, knows the words that cannot begin a key path
 * unmarked, and converts the operand of a CAST. One table serves both directions, so a spelling
 * added to it is understood and reserved at once.
 */
#include "Notation.h"

#include <algorithm>

namespace Persistence::Notation {

namespace {

using Operator = NSComparisonPredicate::Operator;

struct Spelling {
    QStringView symbol;
    Operator type;
};

/// An operator is written as its first spelling.
constexpr Spelling spellings[] = {
    {u"<", Operator::LessThan},
    {u"<=", Operator::LessThanOrEqualTo},
    {u"=<", Operator::LessThanOrEqualTo},
    {u">", Operator::GreaterThan},
    {u">=", Operator::GreaterThanOrEqualTo},
    {u"=>", Operator::GreaterThanOrEqualTo},
    {u"==", Operator::EqualTo},
    {u"=", Operator::EqualTo},
    {u"!=", Operator::NotEqualTo},
    {u"<>", Operator::NotEqualTo},
    {u"MATCHES", Operator::Matches},
    {u"LIKE", Operator::Like},
    {u"BEGINSWITH", Operator::BeginsWith},
    {u"ENDSWITH", Operator::EndsWith},
    {u"IN", Operator::In},
    {u"CONTAINS", Operator::Contains},
    {u"BETWEEN", Operator::Between},
};

} // namespace

QString symbol(Operator type)
{
    // The first row of the type wins, so the order of rows matters: <= is written, although =< is
    // understood too.
    const auto* found = std::ranges::find(spellings, type, &Spelling::type);
    return found != std::end(spellings) ? found->symbol.toString() : QString("?");
}

std::optional<Operator> operatorNamed(const QString& symbol)
{
    // The table is in upper case, so beginswith has to become BEGINSWITH to be found.
    const QString upperCase = symbol.toUpper();
    const auto* found = std::ranges::find(spellings, QStringView(upperCase), &Spelling::symbol);
    return found != std::end(spellings) ? std::optional(found->type) : std::nullopt;
}

bool isReserved(const QString& word)
{
    static const QStringList keywords =
        QString("AND OR NOT ANY SOME ALL NONE SELF NIL NULL YES NO TRUE FALSE TRUEPREDICATE FALSEPREDICATE").split(' ');
    return keywords.contains(word, Qt::CaseInsensitive) || operatorNamed(word);
}

std::optional<Value> cast(const Value& operand, const QString& className)
{
    // Dates come from a number of seconds, so this is tried before operands that are not text are
    // turned away.
    if (const auto seconds = operand.toDouble(); seconds && className == u"NSDate")
        return Keel::Date{*seconds};
    const auto* text = operand.getIf<QString>();
    if (!text)
        return std::nullopt;

    bool isNumber = false;
    if (const double real = text->toDouble(&isNumber); isNumber && className == u"NSNumber")
        return real;
    // fromHex() skips characters that are no hex digits, so the bytes are written out again and
    // compared with the text. 0aff passes; 0AFF and abc give nothing.
    if (const auto data = QByteArray::fromHex(text->toLatin1()); className == u"NSData" && data.toHex() == *text)
        return data;
    // A malformed text gives a null QUuid, which does not read like the text. Upper case is
    // accepted, braces are not.
    if (const QUuid uuid(*text); className == u"NSUUID" && uuid.toString(QUuid::WithoutBraces) == text->toLower())
        return uuid;
    if (className == u"NSURL")
        return QUrl(*text);
    return std::nullopt;
}

} // namespace Persistence::Notation
