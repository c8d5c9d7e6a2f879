/*
 * Builds a model from source text and keeps a SQLite store for it in a temporary folder, so that
 * tests can insert, fetch and inspect real data. The constructor parses the model, creates the
 * file and ends in reopen(), which makes the container that the context comes from. Lookups by
 * name go through required(), so an unknown name throws instead of handing a null pointer on.
 */
#include "TestStore.h"

#include <Persistence/model/ModelArchive.h>
#include <Persistence/model/ModelSource.h>

namespace Testing {

using Persistence::archivedModel;
using Persistence::modelFromSourceText;
using Persistence::NSFetchRequest;

namespace {

// Passes a found description through and throws on null; the name serves the message alone.
template <typename Description>
const Description* required(const Description* description, const QString& name)
{
    if (!description)
        throw Keel::ExceptionError(QString("The model has no %1 of the kind asked for.").arg(name));
    return description;
}

} // namespace

TestStore::TestStore(const QString& modelSource)
    : _modelSource("<model>" + modelSource.toUtf8() + "</model>")
    , _model(modelFromSourceText(_modelSource))
{
    // The file exists before reopen() adds it as a store.
    _folder.write(storeUrl().fileName());
    reopen();
}

const NSEntityDescription* TestStore::entity(const QString& name) const
{
    return required(_model->entityNamed(name), name);
}

const NSPropertyDescription* TestStore::property(const QString& path) const
{
    // The first dot splits the path: "Book.title" gives the entity "Book" and the property
    // "title". An unknown entity throws first, under its own name.
    return required(entity(path.section('.', 0, 0))->propertyNamed(path.section('.', 1)), path);
}

const NSAttributeDescription* TestStore::attribute(const QString& path) const
{
    // A property of another kind gives null here, so it throws just as a missing one does.
    return required(property(path)->asAttribute(), path);
}

const NSRelationshipDescription* TestStore::relationship(const QString& path) const
{
    return required(property(path)->asRelationship(), path);
}

const NSFetchedPropertyDescription* TestStore::fetchedProperty(const QString& path) const
{
    return required(property(path)->asFetchedProperty(), path);
}

ObjectRef TestStore::insert(const QString& entityName, const Value::Dictionary& values)
{
    auto object = context()->insertObject(entity(entityName));
    // Keys are looked up on the new object's own entity. Nothing is saved here; that takes save().
    for (const auto& [key, value] : values)
        object->setValue(value, required(object->entity()->propertyNamed(key), key));
    return object;
}

ObjectList TestStore::fetchAll(const QString& entityName, const QString& sortKey) const
{
    NSFetchRequest request{.entity = entity(entityName)};
    if (!sortKey.isEmpty())
        request.sortDescriptors.push_back({sortKey});
    return context()->fetch(request);
}

ObjectRef TestStore::find(const QString& path, const Value& value) const
{
    // Looked up before the fetch, so a wrong path throws even when there are no objects.
    const auto* key = property(path);
    for (auto object : fetchAll(path.section('.', 0, 0))) {
        if (object->value(key) == value)
            return object;
    }
    throw Keel::ExceptionError(QString("No %1 is %2.").arg(path, value.description()));
}

void TestStore::reopen()
{
    // The old container is let go before a new one opens the same file. On the call from the
    // constructor there is none yet.
    _container.reset();
    _container = std::make_shared<NSPersistentContainer>("test", _model);
    _container->persistentStoreCoordinator()->addPersistentStore({storeUrl()});
}

QUrl TestStore::writeCompiledModel(const QString& relativePath) const
{
    return _folder.write(relativePath, archivedModel(*_model));
}

QUrl TestStore::writeModelSource(const QString& relativePath) const
{
    _folder.write(relativePath + "/contents", _modelSource);
    // The model is the folder around "contents", so the folder's URL is returned, not the file's.
    return _folder.url(relativePath);
}

std::vector<Value> valuesOf(const ObjectList& objects, const QString& key)
{
    std::vector<Value> values;
    for (const auto& object : objects)
        values.push_back(object->value(key));
    return values;
}

ObjectRef relatedObject(const ObjectRef& object, const QString& key)
{
    return object->value(key).object();
}

ObjectList relatedObjects(const ObjectRef& object, const QString& key)
{
    // Held in a local while the list is copied, as objects() gives a mere pointer, null for a
    // value without a list.
    const Value value = object->value(key);
    const auto* members = value.objects();
    return members ? *members : ObjectList();
}

} // namespace Testing
