/*
 * Writes a value as predicate text by choosing a form for its payload type. Arrays and
 * dictionaries call literal() again for their elements, and types without a notation of their own
 * become a CAST around a simpler literal.
 */
#include "ValueNotation.h"

#include <Keel/Overloaded.h>

#include <charconv>
#include <cmath>

namespace Persistence::Notation {

namespace {

QString quoted(QString text)
{
    // Backslashes must come first. Otherwise those added for quotes and line breaks would be
    // doubled, and a line break would read back as a backslash and an n.
    text.replace('\\', R"(\\)").replace('"', R"(\")");
    return '"' + text.replace('\n', R"(\n)").replace('\r', R"(\r)").replace('\t', R"(\t)") + '"';
}

QString castOf(const Value& operand, const char* className)
{
    // Both arguments go in at once, so a percent sign in the operand, such as the %20 of a URL, is
    // not taken for a placeholder. A date at 0 seconds gives CAST(0, "NSDate").
    return QString("CAST(%1, \"%2\")").arg(literal(operand), className);
}

// Angle brackets mark the ID of an object. A URL that is itself the value is written as a CAST
// instead.
QString literalOf(const QUrl& id)
{
    return '<' + id.toString() + '>';
}

QString literalOf(const KeyedObjectList& objects)
{
    QStringList parts;
    for (int index = 0; index < objects.size(); ++index)
        parts << literalOf(objects.uriRepresentation(index));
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

QString number(double value)
{
    char digits[32];
    // The longest result, such as -2.2250738585072014e-308, has 24 characters, so the buffer
    // suffices. to_chars writes no terminator, hence the explicit length. 0.1 gives 0.1 and 2.0
    // gives 2, which reads as an integer but still equals the double.
    return QString::fromLatin1(digits, std::to_chars(digits, std::end(digits), value).ptr - digits);
}

QString literal(const Value& value)
{
    // Infinity and NaN have no digits to write, so they are cast from their quoted text, as in
    // CAST("inf", "NSNumber").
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
            [](const KeyedObjectRef& object) { return literalOf(object->uriRepresentation()); },
            [](const std::shared_ptr<const KeyedObjectList>& objects) { return literalOf(*objects); },
            [](const std::shared_ptr<const Value::Array>& values) { return literalOf(*values); },
            [](const std::shared_ptr<const Value::Dictionary>& values) { return literalOf(*values); },
        },
        value.storage());
}

} // namespace Persistence::Notation
