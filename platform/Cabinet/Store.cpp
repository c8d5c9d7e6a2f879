/*
 * Opens the project store and carries out the changes to it, all through one context. Records hold
 * a shared pointer to the store, which is why it hands out shared_from_this(). Making or deleting
 * a project saves at once; the layout and column methods leave that to the caller. Failed saves
 * are not thrown but published.
 */
#include "Store.h"

#include "Model.h"

#include <Persistence/context/NSPersistentStoreCoordinator.h>
#include <Persistence/model/NSManagedObjectModel.h>

#include <QDir>
#include <QFileInfo>

namespace Cabinet {

using Persistence::ContextRef;
using Persistence::NSError;
using Persistence::NSManagedObjectContext;
using Persistence::NSManagedObjectMergeError;
using Persistence::NSPersistentStoreCoordinator;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::ObjectSet;

namespace {

void createIfMissing(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Trying first and checking for the file only after a failure leaves no gap in which another
    // process could step in. NewOnly never empties a store that is already there.
    QFile file(path);
    // A file that another process has just made is as good as our own.
    if (!file.open(QIODevice::NewOnly) && !file.exists())
        throw Keel::ExceptionError(QString("%1 cannot be created: %2").arg(path, file.errorString()));
}

} // namespace

std::shared_ptr<Store> Store::open(const QString& path)
{
    createIfMissing(path);
    auto coordinator = std::make_shared<NSPersistentStoreCoordinator>(makeModel());
    coordinator->addPersistentStore({QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())});
    // The constructor is private, so std::make_shared cannot reach it.
    return std::shared_ptr<Store>(new Store(std::make_shared<NSManagedObjectContext>(std::move(coordinator))));
}

Store::Store(ContextRef context)
    : _context(std::move(context))
    , _projects(fetchProjects())
    // An edit of a record that another process has deleted is overtaken, and so is dropped.
    , _refusedEdits(_context->didRefuseEdit().subscribe([this](const NSError& error) {
        if (error.code != NSManagedObjectMergeError)
            _didFailToSave.publish(error.message());
    }))
{}

SBProject Store::makeProject()
{
    SBProject project(shared_from_this(), insertObject("SBProject"));
    project.setId(QUuid::createUuid());
    // An empty string, not a missing value, so title() returns something.
    project.setTitle(QString());
    save();
    return project;
}

std::vector<SBProject> Store::allProjects()
{
    try {
        _projects = fetchProjects();
    } catch (const NSError&) {
        // Persistence has logged it.
    }
    std::vector<SBProject> projects;
    // Each project is read again, as the fallback list may be out of date.
    for (const ObjectRef& object : _projects)
        projects.emplace_back(shared_from_this(), object).catchUp();
    return projects;
}

void Store::deleteProject(const SBProject& project)
{
    project.catchUp();
    _context->deleteObject(project.object());
    save();
}

std::optional<SBColumnLayout> Store::columnLayout(const QString& viewName, const SBProject& project) const
{
    const auto layouts = project.columnLayouts();
    // A layout without a name equals no viewName, not even an empty one. Of several matches the
    // first wins.
    const auto found = std::ranges::find(layouts, viewName, &SBColumnLayout::viewName);
    return found == layouts.end() ? std::nullopt : std::optional(*found);
}

SBColumnLayout Store::makeColumnLayout(const QString& viewName, SBProject project)
{
    SBColumnLayout layout(shared_from_this(), insertObject("SBColumnLayout"));
    layout.setViewName(viewName);
    project.addColumnLayout(layout);
    return layout;
}

SBColumn Store::makeColumn()
{
    // Belongs to no layout until it is passed to appendColumn().
    return {shared_from_this(), insertObject("SBColumn")};
}

void Store::deleteColumns(const SBColumnLayout& layout)
{
    // columns() returns a vector of its own, so deleting does not disturb the loop.
    for (const SBColumn& column : layout.columns())
        _context->deleteObject(column.object());
}

void Store::save()
{
    if (!_context->hasChanges())
        return;
    try {
        _context->save();
        _isFailingToSave = false;
    } catch (const NSError& error) {
        if (error.code == NSManagedObjectMergeError)
            discardOvertakenChanges();
        // exchange() returns the old flag while setting it: three failures in a row publish one
        // message, and a success in between allows the next.
        if (!std::exchange(_isFailingToSave, true))
            _didFailToSave.publish(error.message());
    }
}

ObjectList Store::fetchProjects() const
{
    return _context->fetch({.entity = _context->managedObjectModel()->entityNamed("SBProject")});
}

ObjectRef Store::insertObject(const QString& entityName)
{
    return _context->insertObject(_context->managedObjectModel()->entityNamed(entityName));
}

// They could never be saved, and would hold up every later change.
void Store::discardOvertakenChanges()
{
    // Inserted and deleted objects are left alone and wait for the next save.
    for (const ObjectRef& object : _context->updatedObjects())
        _context->refresh(object, NSManagedObjectContext::UnsavedChanges::Discard);
}

} // namespace Cabinet
