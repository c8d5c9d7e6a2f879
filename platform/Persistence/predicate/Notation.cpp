#include "Notation.h"

#include <Keel/Overloaded.h>
#include <Persistence/context/NSManagedObject.h>

#include <charconv>
#include <cmath>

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

QString quoted(QString text)
{
    text.replace('\\', R"(\\)").replace('"', R"(\")");
    return '"' + text.replace('\n', R"(\n)").replace('\r', R"(\r)").replace('\t', R"(\t)") + '"';
}

QString castOf(const Value& operand, const char* className)
{
    return QString("CAST(%1, \"%2\")").arg(literal(operand), className);
}

QString literalOf(const NSManagedObjectID& id)
{
    return '<' + id.uriRepresentation().toString() + '>';
}

QString literalOf(const ObjectList& objects)
{
    QStringList parts;
    for (int index = 0; index < objects.size(); ++index)
        parts << literalOf(objects.objectID(index));
    return '{' + parts.join(", ") + '}';
}

QString literalOf(const Value::Array& values)
{
    QStringList parts;
    for (const Value& value : values)
        parts << literal(value);
    return '{' + parts.join(", ") + '}';
}

QString literalOf(const Value::Dictionary& values)
{
    QStringList parts;
    for (const auto& [key, value] : values)
        parts << quoted(key) + ": " + literal(value);
    return '[' + parts.join(", ") + ']';
}

} // namespace

QString symbol(Operator type)
{
    const auto* found = std::ranges::find(spellings, type, &Spelling::type);
    return found != std::end(spellings) ? found->symbol.toString() : QString("?");
}

std::optional<Operator> operatorNamed(const QString& symbol)
{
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

QString number(double value)
{
    char digits[32];
    return QString::fromLatin1(digits, std::to_chars(digits, std::end(digits), value).ptr - digits);
}

QString literal(const Value& value)
{
    return std::visit(
        Keel::Overloaded{
            [](std::monostate) { return QString("nil"); },
            [](bool flag) { return QString(flag ? "true" : "false"); },
            [](qint64 integer) { return QString::number(integer); },
            [](double real) { return std::isfinite(real) ? number(real) : castOf(QString::number(real), "NSNumber"); },
            [](const QString& text) { return quoted(text); },
            [](const Keel::Date& date) { return castOf(date.timeIntervalSinceReferenceDate, "NSDate"); },
            [](const QByteArray& data) { return castOf(QString::fromLatin1(data.toHex()), "NSData"); },
            [](const QUuid& uuid) { return castOf(uuid.toString(QUuid::WithoutBraces).toUpper(), "NSUUID"); },
            [](const QUrl& url) { return castOf(url.toString(), "NSURL"); },
            [](const ObjectRef& object) { return literalOf(object->objectID()); },
            [](const ObjectList& objects) { return literalOf(objects); },
            [](const std::shared_ptr<const Value::Array>& values) { return literalOf(*values); },
            [](const std::shared_ptr<const Value::Dictionary>& values) { return literalOf(*values); },
        },
        value.storage());
}

std::optional<Value> cast(const Value& operand, const QString& className)
{
    if (const auto seconds = operand.toDouble(); seconds && className == u"NSDate")
        return Keel::Date{*seconds};
    const auto* text = operand.getIf<QString>();
    if (!text)
        return std::nullopt;

    bool isNumber = false;
    if (const double real = text->toDouble(&isNumber); isNumber && className == u"NSNumber")
        return real;
    if (const auto data = QByteArray::fromHex(text->toLatin1()); className == u"NSData" && data.toHex() == *text)
        return data;
    if (const QUuid uuid(*text); className == u"NSUUID" && uuid.toString(QUuid::WithoutBraces) == text->toLower())
        return uuid;
    if (className == u"NSURL")
        return QUrl(*text);
    return std::nullopt;
}

} // namespace Persistence::Notation
