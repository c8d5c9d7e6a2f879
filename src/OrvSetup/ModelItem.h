#pragma once

#include <QIcon>
#include <QString>

namespace OrvSetup {

/// A row of the model chooser. Callers know it as ModelConfigurationVC::Configuration::Item.
struct ModelItem {
    QString title;
    /// Carried along, not drawn.
    QIcon icon;

    bool operator==(const ModelItem& other) const
    {
        return title == other.title && icon.cacheKey() == other.icon.cacheKey();
    }
};

} // namespace OrvSetup

template <>
struct std::hash<OrvSetup::ModelItem> {
    size_t operator()(const OrvSetup::ModelItem& item) const { return qHash(item.title); }
};
