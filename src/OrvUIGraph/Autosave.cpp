/*
 * Converts the layouts to JSON and back, nested under one key so that a value of another form can
 * be told apart.
 */
#include "Autosave.h"

#include <QJsonObject>

namespace OrvUIGraph {

constexpr QLatin1StringView entitiesKey("entitiesByName");

void Autosave::set(Loom::ColumnConfiguration configuration, const QString& entityName)
{
    // Replaces the layout that an entity already has.
    entitiesByName.insert_or_assign(entityName, std::move(configuration));
}

QJsonValue Autosave::toJson() const
{
    QJsonObject entities;
    for (const auto& [name, configuration] : entitiesByName)
        entities.insert(name, configuration.toJson());
    return QJsonObject{{entitiesKey, entities}};
}

std::optional<Autosave> Autosave::fromJson(const QJsonValue& json)
{
    // Indexing a value that is no object gives Undefined, so that case fails the next test too. An
    // empty entities object passes and yields an empty record.
    const QJsonValue entities = json[entitiesKey];
    if (!entities.isObject())
        return std::nullopt;

    Autosave record;
    for (const QString& name : entities.toObject().keys()) {
        auto configuration = Loom::ColumnConfiguration::fromJson(entities[name]);
        // One unreadable layout rejects the whole record.
        if (!configuration)
            return std::nullopt;
        record.set(std::move(*configuration), name);
    }
    return record;
}

} // namespace OrvUIGraph
