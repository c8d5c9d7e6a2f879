/*
 * Gathers a tree of entities into one flat list with a lookup by name, and answers questions about
 * it: templates, version hashes and whether a store fits. setEntities() marks each entity with its
 * model and its position, and releaseEntities() takes the marks back. The check of a store
 * compares hashes by entity name, and isCompatibleWithStoreMetadata() only judges and logs what
 * entitiesDifferingFrom() finds.
 */
#include "NSManagedObjectModel.h"

#include "ModelArchive.h"
#include "ModelFile.h"
#include "StoreMetadata.h"

#include <Keel/NameList.h>
#include <Logbook/Logger.h>
#include <Persistence/predicate/NSPredicate.h>
#include <Persistence/values/NSError.h>

namespace Persistence {

NSManagedObjectModel::NSManagedObjectModel() = default;

NSManagedObjectModel::~NSManagedObjectModel()
{
    releaseEntities();
}

std::shared_ptr<NSManagedObjectModel> NSManagedObjectModel::contentsOf(const QUrl& url)
{
    // An NSError keeps its code and gets a message that names the file; exceptions of other types
    // pass through unlogged.
    try {
        return modelFromArchive(contentsOfModelFile(url.toLocalFile()));
    } catch (const NSError& reason) {
        const QString message = QStringLiteral("The model at %1 cannot be loaded. %2")
                                    .arg(url.toDisplayString(QUrl::PreferLocalFile), reason.message());
        Logbook::logbook().write(message);
        throw NSError(reason.code, message);
    }
}

void NSManagedObjectModel::setEntities(std::vector<std::shared_ptr<NSEntityDescription>> entities)
{
    // Also clears the marks of entities that are passed in again, which the loop would otherwise
    // skip as already taken.
    releaseEntities();
    // Counts positions because the vector grows inside the loop. Given A and B, where A has the
    // sub-entities C and B, the list becomes A, B, C, B. A, B and C get the indexes 0, 1 and 2,
    // and the second B is skipped.
    for (size_t position = 0; position < entities.size(); ++position) {
        // A copy of the pointer, since the insertion below may move the vector's elements.
        const std::shared_ptr<NSEntityDescription> entity = entities[position];
        if (entity->_model == this)
            continue;
        entity->_model = this;
        entity->_index = static_cast<int>(_entities.size());
        _ownedEntities.push_back(entity);
        _entities.push_back(entity.get());
        // The name is read at this moment; a later setName() does not reach the lookup.
        _entitiesByName[entity->name()] = entity.get();
        entities.insert(entities.end(), entity->_subentities.begin(), entity->_subentities.end());
    }
}

void NSManagedObjectModel::releaseEntities()
{
    for (const auto& entity : _ownedEntities) {
        // An entity may have been given to another model since, whose marks must stay.
        if (entity->_model == this) {
            entity->_model = nullptr;
            entity->_index = -1;
        }
    }
    _entitiesByName.clear();
    _entities.clear();
    _ownedEntities.clear();
}

const NSEntityDescription* NSManagedObjectModel::entityNamed(const QString& name) const
{
    const auto found = _entitiesByName.find(name);
    return found == _entitiesByName.end() ? nullptr : found->second;
}

void NSManagedObjectModel::setFetchRequestTemplate(const QString& name, NSFetchRequest request)
{
    _templates.insert_or_assign(name, std::move(request));
}

std::optional<NSFetchRequest>
NSManagedObjectModel::fetchRequestFromTemplate(const QString& name,
                                               const Value::Dictionary& substitutionVariables) const
{
    const auto found = _templates.find(name);
    if (found == _templates.end())
        return std::nullopt;
    // Works on a copy, so the template keeps its variables for the next call. Without a predicate
    // there is nothing to substitute.
    NSFetchRequest request = found->second;
    if (request.predicate)
        request.predicate = request.predicate->withSubstitutionVariables(substitutionVariables);
    return request;
}

std::map<QString, QByteArray> NSManagedObjectModel::entityVersionHashesByName() const
{
    std::map<QString, QByteArray> hashes;
    for (const auto& [name, entity] : _entitiesByName)
        hashes.emplace(name, entity->versionHash());
    return hashes;
}

QStringList NSManagedObjectModel::entitiesDifferingFrom(const StoreMetadata& metadata) const
{
    QStringList names;
    // The first pass finds entities that the model lacks or whose hashes differ, the second those
    // that the store lacks, so no name is added twice. With A and B in the store and B and C in
    // the model, A and C are listed, and B only if its hash differs and is reliable.
    for (const auto& [name, hash] : metadata.entityVersionHashes) {
        const NSEntityDescription* entity = entityNamed(name);
        if (!entity || (entity->versionHash() != hash && entity->hasReliableVersionHash()))
            names.append(name);
    }
    for (const auto& [name, entity] : _entitiesByName) {
        if (!metadata.entityVersionHashes.contains(name))
            names.append(name);
    }
    names.sort();
    return names;
}

bool NSManagedObjectModel::isCompatibleWithStoreMetadata(const StoreMetadata& metadata) const
{
    const QStringList names = entitiesDifferingFrom(metadata);
    if (!names.isEmpty()) {
        Logbook::logbook().write(QStringLiteral("The store was written for another model. These entities differ: %1.")
                                     .arg(Keel::joinedNames(names)));
    }
    return names.isEmpty();
}

} // namespace Persistence
