/*
 * Edits the plain list of projects by identity and answers the index that each edit touched, so
 * that the caller can update that one table row and leave the others alone.
 */
#include "ProjectsListVC.h"

namespace Rodoriz {

std::optional<int> ProjectsListVC::Configuration::indexOfProject(const QString& id) const
{
    const auto found = std::ranges::find(projects, id, &RodorizProjectMetadata::id);
    return found == projects.end() ? std::nullopt : std::optional(static_cast<int>(found - projects.begin()));
}

int ProjectsListVC::Configuration::appendProject(RodorizProjectMetadata project)
{
    projects.push_back(std::move(project));
    return static_cast<int>(projects.size()) - 1;
}

std::optional<int> ProjectsListVC::Configuration::updateTitle(const QString& title, const QString& id)
{
    const auto index = indexOfProject(id);
    if (index)
        projects[*index].title = title;
    return index;
}

std::optional<int> ProjectsListVC::Configuration::deleteProject(const QString& id)
{
    // Taken before the erase, so it names the row that the project had: deleting the second of
    // three answers 1.
    const auto index = indexOfProject(id);
    if (index)
        projects.erase(projects.begin() + *index);
    return index;
}

} // namespace Rodoriz
