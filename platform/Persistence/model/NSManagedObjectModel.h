#pragma once

#include "NSEntityDescription.h"

#include <QUrl>

namespace Persistence {

struct StoreMetadata;

/// The entities and fetch-request templates of an application. It is not changed once a store uses it.
class NSManagedObjectModel {
public:
    NSManagedObjectModel();
    NSManagedObjectModel(const NSManagedObjectModel&) = delete;
    NSManagedObjectModel& operator=(const NSManagedObjectModel&) = delete;
    ~NSManagedObjectModel();

    /// Loads a compiled model. Throws an NSError that says what is wrong with the file, and logs it.
    static std::shared_ptr<NSManagedObjectModel> contentsOf(const QUrl& url);
    /// A model that shares no description with this one.
    std::shared_ptr<NSManagedObjectModel> copy() const;

    /// Every entity, sub-entities included.
    const std::vector<const NSEntityDescription*>& entities() const { return _entities; }
    /// Sub-entities that are not in the list join it at its end.
    void setEntities(std::vector<std::shared_ptr<NSEntityDescription>> entities);
    /// The entities, for changing them while the model is built.
    const std::vector<std::shared_ptr<NSEntityDescription>>& mutableEntities() { return _ownedEntities; }
    const std::map<QString, const NSEntityDescription*>& entitiesByName() const { return _entitiesByName; }
    /// Null when there is none of that name.
    const NSEntityDescription* entityNamed(const QString& name) const;

    /// In a loaded model each has an entity.
    const std::map<QString, NSFetchRequest>& fetchRequestTemplatesByName() const { return _templates; }
    void setFetchRequestTemplate(const QString& name, NSFetchRequest request);
    /// Nothing when there is no template of that name.
    std::optional<NSFetchRequest> fetchRequestFromTemplate(const QString& name,
                                                           const Value::Dictionary& substitutionVariables) const;

    const std::map<QString, QString>& localizationDictionary() const { return _localizations; }
    void setLocalizationDictionary(std::map<QString, QString> texts) { _localizations = std::move(texts); }
    const QStringList& versionIdentifiers() const { return _versionIdentifiers; }
    void setVersionIdentifiers(QStringList identifiers) { _versionIdentifiers = std::move(identifiers); }

    std::map<QString, QByteArray> entityVersionHashesByName() const;
    /// The names of the entities that only the model or only the store has, or whose reliable hashes differ.
    QStringList entitiesDifferingFrom(const StoreMetadata& metadata) const;
    /// Whether no entity differs. When some do, it logs their names.
    bool isCompatibleWithStoreMetadata(const StoreMetadata& metadata) const;

private:
    void releaseEntities();

    std::vector<std::shared_ptr<NSEntityDescription>> _ownedEntities;
    std::vector<const NSEntityDescription*> _entities;
    std::map<QString, const NSEntityDescription*> _entitiesByName;
    std::map<QString, NSFetchRequest> _templates;
    std::map<QString, QString> _localizations;
    QStringList _versionIdentifiers;
};

} // namespace Persistence
