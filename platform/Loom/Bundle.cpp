/*
 * Looks up strings and colours in JSON tables compiled into the program as resources. All lookups
 * go through entry(), which parses a table on first use and keeps it in a cache shared by all
 * bundles, keyed by library and table.
 */
#include "Bundle.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace Loom {
namespace {

QJsonValue entry(const QString& library, const QString& table, const QString& key)
{
    static QHash<std::pair<QString, QString>, QJsonObject> tables;
    auto found = tables.find({library, table});
    if (found == tables.end()) {
        QFile file(":/" + library + "/" + table + ".json");
        const QByteArray json = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        // A file that cannot be opened or parsed is cached as an empty object, so its keys stay
        // missing and it is not tried again.
        found = tables.insert({library, table}, QJsonDocument::fromJson(json).object());
    }
    return found->value(key);
}

} // namespace

Bundle::Bundle(QString library)
    : _library(std::move(library))
{}

QString Bundle::localizedString(const QString& table, const QString& key) const
{
    return entry(_library, table, key).toString(key);
}

QString Bundle::localizedString(const QString& table, const QString& key, qint64 count) const
{
    const QJsonValue forms = entry(_library, table, key);
    QJsonValue form = forms[QLatin1String(count == 0 ? "zero" : count == 1 ? "one" : "other")];
    // A missing "zero" or "one" falls back to "other", and an entry that is a plain string serves
    // for every count. With no entry, the key itself becomes the form, and its %d is still
    // replaced.
    if (!form.isString())
        form = forms.isObject() ? forms[QLatin1String("other")] : forms;
    return form.toString(key).replace(QLatin1String("%d"), QLocale().toString(count));
}

Color Bundle::color(const QString& name) const
{
    const QJsonValue forms = entry(_library, "Colors", name);
    if (!forms.isObject())
        return {};
    return {QColor(forms["light"].toString()), QColor(forms["dark"].toString())};
}

} // namespace Loom
