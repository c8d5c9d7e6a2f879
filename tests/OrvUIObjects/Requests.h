/*
 * Builds the requests that table tests show, and passes a context's notifications on as changes.
 * The factory functions all return the same request type, so a test can treat an entity, a fetch
 * request template and an object's property alike. The feed works apart from them, needing only a
 * context and two receivers, and delivers for as long as it lives.
 */
#pragma once

#include <OrvKit/CoreDataChanges.h>
#include <OrvUIObjectsCore/ObjectsViewRequest.h>
#include <support/base/SampleStore.h>

#include <gmock/gmock.h>

namespace OrvUIObjects {

using OrvKit::CoreDataChanges;
using OrvUIObjectsCore::EntityRequest;
using OrvUIObjectsCore::FetchedPropertyRequest;
using OrvUIObjectsCore::FetchRequestTemplateRequest;
using OrvUIObjectsCore::ObjectsViewRequest;
using OrvUIObjectsCore::OrderedToManyRelationshipRequest;
using OrvUIObjectsCore::ToManyRelationshipRequest;
using Persistence::ContextRef;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::Value;
using testing::ElementsAre;
using testing::IsEmpty;
using Testing::TestStore;
using Testing::valuesOf;

inline ObjectsViewRequest entityRequest(const TestStore& store, const QString& name)
{
    return std::make_shared<EntityRequest>(store.context(), store.entity(name));
}

inline ObjectsViewRequest templateRequest(const TestStore& store, const QString& name)
{
    return std::make_shared<FetchRequestTemplateRequest>(name, store.context(),
                                                         store.model()->fetchRequestTemplatesByName().at(name));
}

/// The request that a click on that property's count leads to.
inline ObjectsViewRequest propertyRequest(const ObjectRef& object, const QString& name)
{
    // The context is the object's own, so the object must still belong to one.
    const auto context = object->managedObjectContext();
    const auto* property = object->entity()->propertyNamed(name);
    // Fetched properties are sorted out first, as everything after this is taken for a
    // relationship unchecked. The name must therefore be that of a fetched property or a to-many
    // relationship, never an attribute.
    if (property->asFetchedProperty())
        return std::make_shared<FetchedPropertyRequest>(context, object, property->asFetchedProperty());
    // An ordered relationship such as "readingList" needs the request that keeps its order;
    // "books" goes on to the plain one.
    if (property->asRelationship()->isOrdered())
        return std::make_shared<OrderedToManyRelationshipRequest>(context, object, property->asRelationship());
    return std::make_shared<ToManyRelationshipRequest>(context, object, property->asRelationship());
}

inline std::vector<Value> titles(const ObjectList& objects)
{
    return valuesOf(objects, "title");
}

/// Hands a context's changes and saves on, as the editor screen does.
class ChangeFeed {
public:
    using Receiver = std::function<void(const CoreDataChanges&)>;

    // Each observer handles one kind of notification, so a receiver needn't ask whether it was
    // called for a change or a save.
    ChangeFeed(const ContextRef& context, const Receiver& didChange, const Receiver& didSave)
        : _changes(context, OrvKit::ContextObserver::HandledNotification::DidChangeObjects)
        , _saves(context, OrvKit::ContextObserver::HandledNotification::DidSave)
    {
        // The receiver is copied into the connection, so the caller may pass a temporary. Whatever
        // it refers to must outlive the feed.
        QObject::connect(&_changes, &OrvKit::ContextObserver::changed,
                         [didChange](const auto& objects) { didChange(CoreDataChanges(objects)); });
        QObject::connect(&_saves, &OrvKit::ContextObserver::changed,
                         [didSave](const auto& objects) { didSave(CoreDataChanges(objects)); });
        // Resumed only after both connections are made, so no announcement comes before its
        // receiver.
        _changes.resume();
        _saves.resume();
    }

private:
    // Held by value, the observers end their connections with the feed. As Qt objects they also
    // keep it from being copied or moved.
    OrvKit::ContextObserver _changes;
    OrvKit::ContextObserver _saves;
};

} // namespace OrvUIObjects
