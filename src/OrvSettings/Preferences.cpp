/*
 * Reads and writes the preferences as JSON. fromData runs one decoder per group; a helper that
 * meets bad input throws Malformed, which is caught there and becomes an empty result, so a single
 * bad field rejects the whole value. toData leaves out absent optional groups, and decoding turns
 * their missing keys back into absent groups. Styles are stored as numbers and intervals as names.
 */
#include "Preferences.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

namespace OrvSettings {

namespace {

using DateTimeStyle = Preferences::Formatting::DateTimeStyle;
using Interval = Preferences::Updates::Interval;

// The position is the enumeration's number, Hourly 0 to Weekly 2, so the order must match it.
const QStringList intervalNames = {"hourly", "daily", "weekly"};
const QString uniquenessKey = QStringLiteral("determineUniquenessConstraintViolationsAutomatically");

/// Ends decoding.
struct Malformed {};

void require(bool condition)
{
    if (!condition)
        throw Malformed();
}

template <typename Value>
Value required(const std::optional<Value>& value)
{
    if (!value)
        throw Malformed();
    return *value;
}

bool isAbsent(const QJsonValue& value)
{
    return value.isUndefined() || value.isNull();
}

qint64 decodeInteger(const QJsonValue& value)
{
    const QVariant number = value.toVariant();
    // A whole number such as 2 becomes a LongLong; 2.5, a string or a missing key does not, and
    // fails.
    require(number.typeId() == QMetaType::LongLong);
    return number.toLongLong();
}

Preferences::General decodeGeneral(const QJsonValue& group)
{
    // Indexing a value that is no object gives an undefined one, so a missing group fails here
    // too.
    require(group[uniquenessKey].isBool());
    return {group[uniquenessKey].toBool()};
}

Preferences::Formatting decodeFormatting(const QJsonValue& group)
{
    return {decodeInteger(group["maximumFractionDigits"]),
            required(dateTimeStyleFromRawValue(decodeInteger(group["timeStyle"]))),
            required(dateTimeStyleFromRawValue(decodeInteger(group["dateStyle"])))};
}

std::optional<Preferences::Integration> decodeIntegration(const QJsonValue& group)
{
    if (isAbsent(group))
        return std::nullopt;
    // Without this, a group such as the number 7 would have no xcrunUrl and pass for an
    // integration without a choice.
    require(group.isObject());
    if (isAbsent(group["xcrunUrl"]))
        return Preferences::Integration();
    // A value that is no string gives an empty URL, which is invalid and fails below.
    const QUrl url(group["xcrunUrl"].toString(), QUrl::StrictMode);
    require(url.isValid());
    return Preferences::Integration{url};
}

std::optional<Preferences::Updates> decodeUpdates(const QJsonValue& group)
{
    if (isAbsent(group))
        return std::nullopt;
    return Preferences::Updates{required(intervalFromRawValue(group["interval"].toString()))};
}

QJsonObject encode(const Preferences::Formatting& formatting)
{
    return {{"maximumFractionDigits", formatting.maximumFractionDigits},
            {"timeStyle", static_cast<int>(formatting.timeStyle)},
            {"dateStyle", static_cast<int>(formatting.dateStyle)}};
}

QJsonObject encode(const Preferences::Integration& integration)
{
    // Written as an empty object, which decodes to a present group without a choice, not to an
    // absent one.
    if (!integration.xcrunUrl)
        return {};
    return {{"xcrunUrl", integration.xcrunUrl->toString(QUrl::FullyEncoded)}};
}

} // namespace

const QUrl& Preferences::Integration::defaultXcrunUrl()
{
    static const QUrl url = QUrl::fromLocalFile("/usr/bin/xcrun");
    return url;
}

std::optional<Preferences> Preferences::fromData(const QByteArray& data)
{
    // Unparsable data yields an empty object, and then the missing general group fails it.
    const QJsonObject json = QJsonDocument::fromJson(data).object();
    try {
        return Preferences{decodeGeneral(json["general"]), decodeFormatting(json["formatting"]),
                           decodeIntegration(json["integration"]), decodeUpdates(json["updates"])};
    } catch (const Malformed&) {
        return std::nullopt;
    }
}

QByteArray Preferences::toData() const
{
    QJsonObject json;
    json["general"] = QJsonObject{{uniquenessKey, general.determineUniquenessConstraintViolationsAutomatically}};
    json["formatting"] = encode(formatting);
    if (integration)
        json["integration"] = encode(*integration);
    if (updates)
        json["updates"] = QJsonObject{{"interval", rawValue(updates->interval)}};
    return QJsonDocument(json).toJson();
}

std::optional<DateTimeStyle> dateTimeStyleFromRawValue(qint64 rawValue)
{
    // Checked before the cast: 0 to 4 pass, -1 and 5 give nothing.
    if (rawValue < 0 || rawValue > static_cast<int>(DateTimeStyle::Full))
        return std::nullopt;
    return static_cast<DateTimeStyle>(rawValue);
}

Keel::DateStyle asDateFormatterStyle(DateTimeStyle style)
{
    // Carries the number over, so both enumerations have to number their styles alike.
    return static_cast<Keel::DateStyle>(style);
}

std::optional<Interval> intervalFromRawValue(const QString& rawValue)
{
    // The match is exact: "daily" is at 1 and gives Daily, while "Daily" is not found and gives
    // nothing.
    const auto index = intervalNames.indexOf(rawValue);
    return index < 0 ? std::nullopt : std::optional(static_cast<Interval>(index));
}

QString rawValue(Interval interval)
{
    return intervalNames[static_cast<int>(interval)];
}

} // namespace OrvSettings
