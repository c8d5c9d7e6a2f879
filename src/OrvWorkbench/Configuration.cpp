/*
 * Converts a project's file record to and from JSON, and to a line of text for people. All three
 * values are optional: an absent one is left out when writing and accepted when reading.
 */
#include "Configuration.h"

#include <Keel/ExceptionError.h>

namespace OrvWorkbench {

namespace {

// Reading and writing share these keys. After a renaming, values stored under the old key would
// read as absent.
const QString modelUrlKey = QStringLiteral("modelUrl");
const QString relativeModelPathKey = QStringLiteral("relativeModelPath");
const QString storeUrlKey = QStringLiteral("storeUrl");
const QString none = QStringLiteral("<none>");

template <typename Field>
std::optional<Field> decode(const QJsonValue& record, const QString& key)
{
    // A missing key reads as undefined, and an explicit null counts as absent too. An empty string
    // is still a present value.
    const QJsonValue value = record[key];
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw Keel::ExceptionError("Expected a string for the key " + key);
    return Field(value.toString());
}

QString absoluteString(const QUrl& url)
{
    // Spaces and other special characters are written percent-encoded, so the text can be parsed
    // into the same URL again.
    return url.toString(QUrl::FullyEncoded);
}

QString describe(const std::optional<QUrl>& url)
{
    return url ? "'" + absoluteString(*url) + "'" : none;
}

} // namespace

Configuration Configuration::empty;

Configuration Configuration::fromJson(const QJsonValue& json)
{
    if (!json.isObject())
        throw Keel::ExceptionError("Expected an object");
    // The values are matched by position, so their order must be that of the struct's fields.
    return {decode<QUrl>(json, modelUrlKey), decode<QString>(json, relativeModelPathKey),
            decode<QUrl>(json, storeUrlKey)};
}

QJsonObject Configuration::toJson() const
{
    QJsonObject json;
    if (modelUrl)
        json[modelUrlKey] = absoluteString(*modelUrl);
    if (relativeModelPath)
        json[relativeModelPathKey] = *relativeModelPath;
    if (storeUrl)
        json[storeUrlKey] = absoluteString(*storeUrl);
    return json;
}

QString Configuration::description() const
{
    // One call fills all three places at once. With chained calls, a "%20" in an encoded URL could
    // be taken for a place marker.
    return QStringLiteral("Model: %1 – Store: %2 - relative model: %3")
        .arg(describe(modelUrl), describe(storeUrl), relativeModelPath.value_or(none));
}

} // namespace OrvWorkbench
