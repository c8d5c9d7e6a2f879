#pragma once

#include "NSManagedObjectModel.h"

namespace Persistence {

/// A model as a file describes it: the parts refer to each other by name, and nothing has been checked yet.
/// Compiled models and sources both go through it, so the same rules hold for both.
struct ModelDraft {
    /// What to do with a property of a sub-entity that has the name of an inherited one.
    enum class RepeatedProperties { Refuse, Skip };

    struct Property {
        std::shared_ptr<NSPropertyDescription> description;
        /// A relationship's destination, or the entity of a fetched property's request.
        QString targetName;
        QString inverseName;
        /// In the source; 0 in a compiled model.
        qint64 line = 0;
    };

    struct Entity {
        std::shared_ptr<NSEntityDescription> description;
        QString parentName;
        std::vector<Property> properties;
        /// The older form of indexes, which counts only when the entity has none of the newer.
        std::vector<QStringList> compoundIndexes;
        qint64 line = 0;
    };

    struct Template {
        QString name;
        QString entityName;
        NSFetchRequest request;
        qint64 line = 0;
    };

    /// Names are free-form, as long as they survive being written into a store's schema.
    static bool isValidName(const QString& name);

    std::vector<Entity> entities;
    std::vector<Template> templates;
    QStringList versionIdentifiers;
    RepeatedProperties repeatedProperties = RepeatedProperties::Refuse;
};

/// Joins the parts into a model that the rest of the program can rely on: names are unique, inheritance is a tree of
/// bounded depth, destinations exist, inverses lead back to the entity, and constraints and indexes name stored
/// properties. Indexes and templates that cannot be used are left out; anything else that is wrong throws an NSError.
std::shared_ptr<NSManagedObjectModel> modelFromDraft(ModelDraft draft);

/// Throws the NSError for a fault of a model, naming the line of the source unless that is 0.
[[noreturn]] void refuseModel(qint64 line, const QString& reason);

} // namespace Persistence
