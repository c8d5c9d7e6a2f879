/*
 * Builds the page requests for the sample store and plays the owner of the navigator. Clicks on a
 * relationship or fetched property come in as signals, are turned into requests and pushed as new
 * pages. Changes and saves of the context come in through two observers and are handed to the
 * navigator. As its delegate, the fixture also records top states and keeps column layouts for the
 * tests to inspect.
 */
#include "Navigator.h"

#include <Keel/Callback.h>

namespace Testing {

using OrvKit::CoreDataChanges;
using OrvUIGraph::ObjectGraphRequest;

using OrvUIObjectsCore::EntityRequest;
using OrvUIObjectsCore::FetchedPropertyRequest;
using OrvUIObjectsCore::FetchRequestTemplateRequest;

ObjectsRequestRef Requests::all(const QString& entityName) const
{
    return ObjectGraphRequest::entity(std::make_shared<EntityRequest>(store.context(), store.entity(entityName)));
}

ObjectsRequestRef Requests::results(const QString& templateName) const
{
    return ObjectGraphRequest::fetch(std::make_shared<FetchRequestTemplateRequest>(
        templateName, store.context(), store.model()->fetchRequestTemplatesByName().at(templateName)));
}

// The name must be that of a relationship or a fetched property, as whatever is not a relationship
// is treated as the latter. The result is a new request each time, so keep it if the page is to be
// found again with popTo().
GraphRequestRef Requests::following(const ObjectRef& object, const QString& propertyName) const
{
    const auto* property = object->entity()->propertyNamed(propertyName);
    if (const auto* relationship = property->asRelationship())
        return ObjectGraphRequest::relationship(relationship, object, store.context());
    return ObjectGraphRequest::fetchedProperty(
        std::make_shared<FetchedPropertyRequest>(store.context(), object, property->asFetchedProperty()));
}

Navigator::Navigator()
{
    navigator->setDelegate(this);
    QObject::connect(navigator.get(), &GraphController::relationshipChosen,
                     [this](const NSRelationshipDescription* relationship, const ObjectRef& object) {
                         navigator->push(following(object, relationship->name()));
                     });
    QObject::connect(navigator.get(), &GraphController::fetchedPropertyChosen,
                     [this](const ObjectRef& object, const NSFetchedPropertyDescription* property) {
                         navigator->push(following(object, property->name()));
                     });

    QObject::connect(&_changes, &OrvKit::ContextObserver::changed, [this](const auto& objects) {
        // Tests may destroy the navigator while the store is still in use, and changes can arrive
        // after that.
        if (navigator)
            navigator->contextDidChange(CoreDataChanges(objects));
    });
    QObject::connect(&_saves, &OrvKit::ContextObserver::changed,
                     [this](const auto& objects) { navigator->contextDidSave(CoreDataChanges(objects)); });
    // Resumed last, when both handlers are connected.
    _changes.resume();
    _saves.resume();
}

// Configuring with the root request drops the pages of an earlier call, so this may be called
// repeatedly in one test. The event loop turn lets pending work finish before the test looks at
// the pages.
void Navigator::open(const std::vector<GraphRequestRef>& pages)
{
    navigator->setConfiguration({{"test", root}});
    for (const auto& page : pages)
        navigator->push(page);
    turnEventLoop();
}

// Searches by header text, so it finds the column wherever it stands. An unknown name throws with
// that name in the message, instead of returning an index that fails later. A table must be on
// top.
int Navigator::column(const QString& propertyName) const
{
    const auto* model = table()->model();
    for (int index = 0; index < model->columnCount(); ++index) {
        if (model->headerData(index, Qt::Horizontal).toString() == propertyName)
            return index;
    }
    throw std::runtime_error("no column for " + propertyName.toStdString());
}

void Navigator::graphControllerDidChangeTopState(GraphController&, const GraphState& state)
{
    // Recorded before the callback runs, so that the callback already finds the new state at the
    // back.
    states.push_back(state);
    Keel::notify(onState);
}

std::optional<Loom::ColumnConfiguration>
Navigator::graphControllerColumnConfigurationFor(GraphController&, const GraphRequestRef& request)
{
    // Without a stored layout the navigator gets no configuration for the page.
    return layouts.contains(request) ? std::optional(layouts.at(request)) : std::nullopt;
}

void Navigator::graphControllerDidChangeColumnConfiguration(GraphController&,
                                                            const Loom::ColumnConfiguration& configuration,
                                                            const GraphRequestRef& request)
{
    // Replaces an earlier layout of the same request, so the latest one counts.
    layouts.insert_or_assign(request, configuration);
}

} // namespace Testing
