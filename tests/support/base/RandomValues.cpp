/*
 * Makes attribute values by drawing candidates and keeping the first that obeys the attribute's
 * validation rules. Most candidates come from the type alone; some are built from a number in one
 * of the rules, for limits that chance would miss. Everything is drawn from one engine, so the
 * number and order of draws are part of what a seed reproduces.
 */
#include "RandomValues.h"

#include <Persistence/predicate/NSPredicate.h>
#include <Persistence/values/NSError.h>

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace Testing {

using Persistence::NSError;
using Persistence::ValidationRule;

namespace {

const QString letters = "abcdefghijklmnopqrstuvwxyz";

// True if there are no rules. When one throws, the rules after it are not looked at.
bool obeysRules(const Value& value, const NSAttributeDescription* attribute)
{
    try {
        return std::ranges::all_of(attribute->validationRules(),
                                   [&](const ValidationRule& rule) { return rule.predicate->evaluate(value); });
    } catch (const NSError&) {
        // A rule that cannot be evaluated is for the save to judge.
        return true;
    }
}

} // namespace

Value RandomValues::valueFor(const NSAttributeDescription* attribute)
{
    constexpr int attempts = 50;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // Attempts 4, 9, 14 and so on try a limit. An attribute without rules returns at the first
        // attempt, so valueAtALimit can count on having a rule to choose.
        Value value = attempt % 5 == 4 ? valueAtALimit(attribute) : valueOfType(attribute->attributeType());
        if (value.isNil() || obeysRules(value, attribute))
            return value;
    }
    // The default value is returned without a check against the rules.
    return attribute->isOptional() ? Value() : attribute->defaultValue();
}

template <typename Integer>
Value RandomValues::integer()
{
    if (oneIn(8))
        return oneIn(2) ? std::numeric_limits<Integer>::min() : std::numeric_limits<Integer>::max();
    // Half of these are 0 to 99, where equal values are likely; the others keep the low bits of a
    // draw and spread over the whole type.
    return oneIn(2) ? Value(below(100)) : Value(static_cast<Integer>(_engine()));
}

Value RandomValues::valueOfType(NSAttributeType type)
{
    // From -limit to limit - 1: upTo(1000) / 100.0 lies between -10.00 and 9.99.
    const auto upTo = [this](int limit) { return below(2LL * limit) - limit; };
    switch (type) {
    case NSAttributeType::Integer16:
        return integer<qint16>();
    case NSAttributeType::Integer32:
        return integer<qint32>();
    case NSAttributeType::Integer64:
        return integer<qint64>();
    case NSAttributeType::Decimal:
        return upTo(oneIn(2) ? 1000 : 100'000'000) / 100.0;
    case NSAttributeType::Double: {
        // The first factor stays below 2^18, so even with the exponent 899 the result is under
        // 2^917 and remains finite. At the other end, 1/7 with -900 is still a normal double.
        const int exponent = oneIn(4) ? upTo(900) : -10;
        return std::ldexp(upTo(1'000'000) / 7.0, exponent);
    }
    case NSAttributeType::Float:
        // Sixty-fourths with a numerator of at most 4'000'000, which is below 2^24, fit a 32-bit
        // float exactly.
        return upTo(oneIn(2) ? 500 : 4'000'000) / 64.0;
    case NSAttributeType::String:
        return text();
    case NSAttributeType::Boolean:
        return oneIn(2);
    case NSAttributeType::Date: {
        const double seconds = upTo(1'000'000'000);
        return Keel::Date{oneIn(3) ? seconds : seconds + below(1'000'000) / 1e6};
    }
    case NSAttributeType::BinaryData:
    case NSAttributeType::Transformable:
        return bytes(oneOf(std::array{0, 1, 37, 300, 20'000}));
    case NSAttributeType::UUID:
        // An RFC 4122 UUID is 16 bytes; Qt gives a null one for any other length.
        return QUuid::fromRfc4122(bytes(16));
    case NSAttributeType::URI:
        return QUrl("https://example.com/" + characters(letters, 6) + "?q=a%20b");
    default:
        return {};
    }
}

/// Random values hardly ever fall between two narrow limits, so this takes the number that a rule ends in.
Value RandomValues::valueAtALimit(const NSAttributeDescription* attribute)
{
    // Anchored at the end: a rule that ends in 5000 gives 5000. Without a number there, the limit
    // becomes 0.
    static const QRegularExpression lastNumber(R"(-?[\d.]+(e[-+]?\d+)?$)");
    const double limit =
        lastNumber.match(oneOf(attribute->validationRules()).predicate->predicateFormat()).captured().toDouble();

    // Drawn to learn which type the value has; its content is used just when none of the cases
    // below applies.
    const Value sample = valueOfType(attribute->attributeType());
    // For text the limit is taken as a length, so 60 gives 60 letters; the clamp keeps a huge
    // limit from building a huge string.
    if (sample.getIf<QString>())
        return characters(letters, static_cast<int>(std::clamp(limit, 0.0, 10'000.0)));
    if (sample.getIf<Keel::Date>())
        return Keel::Date{limit};
    if (sample.getIf<qint64>())
        return Value(limit).toInteger().value_or(0);
    return sample.getIf<double>() ? Value(std::trunc(limit)) : sample;
}

QString RandomValues::text()
{
    // Quotes, LIKE wildcards, line breaks, characters beyond ASCII and text that looks like a
    // number.
    static const QStringList awkward{
        "",    " ",   "O'Brien \"quoted\"",           "100%_\\", "line\nbreak\t", "Ünïcödé 日本語 🙂",
        "007", "1e3", "'); DROP TABLE Z_METADATA; --"};
    switch (below(8)) {
    case 0:
        return oneOf(awkward);
    case 1: {
        const QString start = oneOf(awkward);
        return start + characters(letters, 4);
    }
    case 2:
        return characters(letters, 6) + "@example.com";
    case 3:
        return characters("0123456789", 1 + below(12));
    case 4:
        return characters(letters.toUpper(), 1 + below(8));
    default:
        return characters(letters, 1 + below(24));
    }
}

QString RandomValues::characters(const QString& alphabet, int length)
{
    QString text;
    while (text.size() < length)
        text += oneOf(alphabet);
    return text;
}

QByteArray RandomValues::bytes(int size)
{
    QByteArray data(size, '\0');
    std::ranges::generate(data, [this] { return static_cast<char>(_engine()); });
    return data;
}

} // namespace Testing
