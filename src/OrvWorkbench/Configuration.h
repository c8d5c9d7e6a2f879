#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <optional>

namespace OrvWorkbench {

/// The files of a project, as a record that can be stored.
struct Configuration {
    std::optional<QUrl> modelUrl;
    std::optional<QString> relativeModelPath;
    std::optional<QUrl> storeUrl;

    static Configuration empty;

    /// Throws a Keel::ExceptionError when a value has the wrong type.
    static Configuration fromJson(const QJsonValue& json);
    /// Absent values leave their keys out.
    QJsonObject toJson() const;

    QString description() const;

    bool operator==(const Configuration&) const = default;
};

} // namespace OrvWorkbench
