#pragma once

#include <Loom/ColumnConfiguration.h>

#include <map>

namespace OrvUIGraph {

/// The column layouts of tables by the name of their entity, in a form that can be stored.
struct Autosave {
    std::map<QString, Loom::ColumnConfiguration> entitiesByName;

    void set(Loom::ColumnConfiguration configuration, const QString& entityName);

    /// `{"entitiesByName": {"Book": <its layout>}}`
    QJsonValue toJson() const;
    /// Nothing for a value of another form.
    static std::optional<Autosave> fromJson(const QJsonValue& json);

    bool operator==(const Autosave&) const = default;
};

} // namespace OrvUIGraph
