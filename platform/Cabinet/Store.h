#pragma once

#include "SBProject.h"

#include <Persistence/context/NSManagedObjectContext.h>

namespace Cabinet {

/// The user's projects and their column layouts, in a store file that several processes may share.
/// Once it is open, nothing here throws.
class Store : public std::enable_shared_from_this<Store> {
public:
    /// Makes the file and its folders if they are missing. Throws a Keel::ExceptionError when the file cannot be made
    /// or is no project store; it is then left as it was.
    static std::shared_ptr<Store> open(const QString& path);

    const Persistence::ContextRef& context() const { return _context; }

    /// With a new identity and the empty title. Saves.
    SBProject makeProject();
    /// Oldest first, those of other processes included.
    std::vector<SBProject> allProjects();
    /// With its layouts. Saves.
    void deleteProject(const SBProject& project);

    std::optional<SBColumnLayout> columnLayout(const QString& viewName, const SBProject& project) const;
    SBColumnLayout makeColumnLayout(const QString& viewName, SBProject project);
    SBColumn makeColumn();
    void deleteColumns(const SBColumnLayout& layout);

    /// After a failure the changes stay for the next save, except those that another process has overtaken.
    void save();
    /// With the reason. Of several failures without a successful save between them, only the first is published.
    const Keel::Publisher<QString>& didFailToSave() const { return _didFailToSave; }

private:
    explicit Store(Persistence::ContextRef context);

    Persistence::ObjectList fetchProjects() const;
    Persistence::ObjectRef insertObject(const QString& entityName);
    void discardOvertakenChanges();

    Persistence::ContextRef _context;
    /// What was last fetched, which stands in while the file cannot be read.
    Persistence::ObjectList _projects;
    Keel::Publisher<QString> _didFailToSave;
    bool _isFailingToSave = false;
    Keel::Subscription _refusedEdits;
};

} // namespace Cabinet
