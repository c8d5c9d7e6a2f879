/*
 * Builds the configurations that tell a text field how to turn a value into text and back, and
 * which placeholder stands in for empty text. forType() picks the factory for an attribute type
 * and then sets whether the field may be edited. The integer, URI and UUID formatters are made
 * once and shared by every configuration of their kind, so nobody may change their settings later.
 * Throughout, an invalid QVariant means nil, while an empty optional from a formatter means that
 * it refused the text or the value.
 */
#include "TextInputValueControl.h"

#include <Keel/BoolFormatter.h>
#include <Keel/DateFormatter.h>
#include <Keel/Fatal.h>
#include <Keel/NumberFormatter.h>
#include <Keel/With.h>

#include <QUrl>
#include <QUuid>

namespace OrvUIControls {

namespace {

using Configuration = TextInputValueControl::Configuration;

/// Reads an empty text as nil.
class LenientDateFormatter final : public Keel::DateFormatter {
public:
    using DateFormatter::DateFormatter;

    std::optional<QVariant> objectValue(const QString& text) const override
    {
        // Gives an optional that holds an invalid variant, not an empty optional, so that clearing
        // the field counts as entering nil and not as a mistake.
        return text.isEmpty() ? QVariant() : DateFormatter::objectValue(text);
    }
};

class URIFormatter final : public Keel::Formatter {
public:
    std::optional<QString> string(const QVariant& value) const override
    {
        if (value.typeId() != QMetaType::QUrl)
            return std::nullopt;
        return value.toUrl().toString(QUrl::FullyEncoded);
    }

    std::optional<QVariant> objectValue(const QString& text) const override
    {
        if (text.isEmpty())
            return QVariant();
        // Strict mode refuses malformed text, such as a path with a space in it, where the
        // tolerant mode would repair it.
        const QUrl url(text, QUrl::StrictMode);
        return url.isValid() ? std::optional<QVariant>(url) : std::nullopt;
    }

    QString expectation() const override { return "Type a URL, such as “https://example.com/”."; }
};

class UUIDFormatter final : public Keel::Formatter {
public:
    std::optional<QString> string(const QVariant& value) const override
    {
        if (value.typeId() != QMetaType::QUuid)
            return std::nullopt;
        return value.toUuid().toString(QUuid::WithoutBraces).toUpper();
    }

    std::optional<QVariant> objectValue(const QString& text) const override
    {
        // QUuid ignores what follows a UUID, and reads any other text as the one of all zeros.
        const QVariant uuid = QUuid::fromString(text);
        // Writing the result out again and comparing catches both cases: “abc” is read as all
        // zeros, whose text differs from “ABC”, so it is refused. A UUID in braces is refused too,
        // since it comes back without them. Both sides are in upper case, so lowercase input is
        // accepted.
        return string(uuid) == text.toUpper() ? std::optional(uuid) : std::nullopt;
    }

    QString expectation() const override { return "Type a UUID, such as “0A1B2C3D-0000-4000-8000-00000000ABCD”."; }
};

Keel::FormatterRef makeNumberFormatter(const std::function<void(Keel::NumberFormatter&)>& configure)
{
    return Keel::with(std::make_shared<Keel::NumberFormatter>(), [&](const auto& formatter) {
        formatter->setNumberStyle(Keel::NumberFormatter::Style::Decimal);
        // Runs after the style is set, so that the caller's settings have the last word.
        configure(*formatter);
    });
}

} // namespace

Configuration::Placeholders Configuration::Placeholders::standard()
{
    return {QStringLiteral("nil"), QStringLiteral("nil")};
}

Configuration::Placeholders Configuration::Placeholders::string()
{
    // Nil and an empty string both show no text, so the placeholder is what tells them apart.
    return {QStringLiteral("nil"), QStringLiteral("empty")};
}

const QString& Configuration::Placeholders::forObjectValue(const QVariant& value) const
{
    // An empty string is a valid variant, and so counts as not nil.
    return value.isValid() ? forNonNilValue : forNilValue;
}

Configuration Configuration::forType(OrvKit::AttributeType type, int maximumFractionDigits, DateStyle dateStyle,
                                     DateStyle timeStyle, Editing editing)
{
    // The switch sits in a lambda called on the spot, so that the editing flag is applied in one
    // place, whichever factory was chosen.
    auto configuration = [&] {
        switch (type) {
        case OrvKit::AttributeType::Integer:
            return integer();
        case OrvKit::AttributeType::Double:
            return doubleValue(maximumFractionDigits);
        case OrvKit::AttributeType::String:
            return string();
        case OrvKit::AttributeType::Boolean:
            return boolValue();
        case OrvKit::AttributeType::Date:
            return date(dateStyle, timeStyle);
        case OrvKit::AttributeType::Uuid:
            return uuid();
        case OrvKit::AttributeType::Uri:
            return uri();
        default:
            Keel::fatal("An attribute of this type is not shown as text");
        }
    }();
    configuration.isEditable = editing == Editing::Allowed;
    return configuration;
}

Configuration Configuration::string()
{
    return {nullptr, Placeholders::string()};
}

Configuration Configuration::integer()
{
    static const auto shared = makeNumberFormatter([](auto& formatter) { formatter.setAllowsFloats(false); });
    return {shared, Placeholders::standard()};
}

Configuration Configuration::doubleValue(int maximumFractionDigits)
{
    // The number of digits varies with the caller, so this formatter cannot be shared as the
    // integer one is.
    return {makeNumberFormatter([=](auto& formatter) { formatter.setMaximumFractionDigits(maximumFractionDigits); }),
            Placeholders::standard()};
}

Configuration Configuration::date(DateStyle dateStyle, DateStyle timeStyle)
{
    return {std::make_shared<LenientDateFormatter>(dateStyle, timeStyle), Placeholders::standard()};
}

Configuration Configuration::uri()
{
    static const auto shared = std::make_shared<URIFormatter>();
    return {shared, Placeholders::standard()};
}

Configuration Configuration::uuid()
{
    static const auto shared = std::make_shared<UUIDFormatter>();
    return {shared, Placeholders::standard()};
}

Configuration Configuration::boolValue()
{
    return {Keel::BoolFormatter::defaultFormatter(), Placeholders::standard()};
}

DisplayText Configuration::displayText(const QVariant& objectValue) const
{
    // A value that the formatter refuses ends up as empty text, and so as a placeholder. With
    // string(), “a” is shown as it is, an empty string as “empty” and an invalid variant as “nil”.
    auto text = formatter ? formatter->string(objectValue).value_or(QString()) : objectValue.toString();
    if (text.isEmpty())
        return {placeholders.forObjectValue(objectValue), DisplayText::Role::Placeholder};
    return {std::move(text)};
}

} // namespace OrvUIControls
