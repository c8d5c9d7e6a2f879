#pragma once

#include "Printing.h"
#include "SqlConnection.h"
#include "TemporaryFolder.h"

#include <Persistence/context/NSPersistentContainer.h>
#include <Persistence/model/NSManagedObjectModel.h>

namespace Testing {

using Persistence::ContextRef;
using Persistence::ModelRef;
using Persistence::NSAttributeDescription;
using Persistence::NSEntityDescription;
using Persistence::NSFetchedPropertyDescription;
using Persistence::NSPersistentContainer;
using Persistence::NSPropertyDescription;
using Persistence::NSRelationshipDescription;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::Value;

/// A real store file in a temporary folder, made from a few lines of model source.
/// A name that the model does not have throws, which fails the test.
class TestStore {
public:
    /// The source is what stands between <model> and </model>.
    explicit TestStore(const QString& modelSource);

    const std::shared_ptr<NSPersistentContainer>& container() const { return _container; }
    const ContextRef& context() const { return _container->viewContext(); }
    const ModelRef& model() const { return _model; }

    const NSEntityDescription* entity(const QString& name) const;
    /// Each of these takes a path such as "Book.title".
    const NSPropertyDescription* property(const QString& path) const;
    const NSAttributeDescription* attribute(const QString& path) const;
    const NSRelationshipDescription* relationship(const QString& path) const;
    const NSFetchedPropertyDescription* fetchedProperty(const QString& path) const;

    ObjectRef insert(const QString& entityName, const Value::Dictionary& values = {});
    /// With sub-entities and unsaved changes; without a key, in the order of their IDs.
    ObjectList fetchAll(const QString& entityName, const QString& sortKey = {}) const;
    /// The first object that holds the value under a path such as "Book.title".
    ObjectRef find(const QString& path, const Value& value) const;

    void save() { context()->save(); }
    /// Drops the context with its unsaved changes and opens the file again. Descriptions stay valid.
    void reopen();

    const TemporaryFolder& folder() const { return _folder; }
    QString storePath() const { return storeUrl().toLocalFile(); }
    QUrl storeUrl() const { return _folder.url("Store.sqlite"); }
    QUrl writeCompiledModel(const QString& relativePath = "Model.mom") const;
    QUrl writeModelSource(const QString& relativePath = "Model.xcdatamodel") const;

    /// On a connection of its own, which is closed again. Keep an SqlConnection to hold a lock.
    SqlConnection::Rows sql(const QString& statements) const { return SqlConnection(storePath()).run(statements); }

private:
    TemporaryFolder _folder;
    QByteArray _modelSource;
    ModelRef _model;
    std::shared_ptr<NSPersistentContainer> _container;
};

/// What each of the objects holds under the key.
std::vector<Value> valuesOf(const ObjectList& objects, const QString& key);
/// The object of a to-one relationship, or null.
ObjectRef relatedObject(const ObjectRef& object, const QString& key);
/// The members of a to-many relationship or a fetched property.
ObjectList relatedObjects(const ObjectRef& object, const QString& key);

} // namespace Testing
