/*
 * Translates between the store's records and plain values: an id and title for a project, a column
 * configuration for the layout of a view. Projects are matched by id in a scan of the store, so
 * metadata with an outdated title still finds its record, and a record without an id is neither
 * listed nor found. Deleting or retitling a project that is no longer there does nothing.
 */
#include "ProjectRecords.h"

#include <limits>

namespace Rodoriz {

using Cabinet::SBColumn;
using Cabinet::SBColumnLayout;
using Cabinet::SBProject;
using Cabinet::Store;

namespace {

/// A width that is no number, or too large for one, counts as none.
int wholeWidth(double width)
{
    // NaN fails the comparison and gives 0, as 3e9 does, while 120.7 becomes 120. The test guards
    // the cast, since converting a double outside the range of int is undefined.
    return std::abs(width) <= std::numeric_limits<int>::max() ? static_cast<int>(width) : 0;
}

} // namespace

std::optional<RodorizProjectMetadata> metadataOf(const SBProject& project)
{
    const auto id = project.id();
    if (!id)
        return std::nullopt;
    // findProject() compares this text exactly, so an id written in lower case or with braces
    // would match nothing.
    return RodorizProjectMetadata{id->toString(QUuid::WithoutBraces).toUpper(), project.title().value_or(QString())};
}

std::vector<RodorizProjectMetadata> allProjectMetadata(Store& store)
{
    std::vector<RodorizProjectMetadata> projects;
    for (const SBProject& project : store.allProjects()) {
        if (auto metadata = metadataOf(project))
            projects.push_back(std::move(*metadata));
    }
    return projects;
}

std::optional<SBProject> findProject(Store& store, const RodorizProjectMetadata& metadata)
{
    for (const SBProject& project : store.allProjects()) {
        if (const auto candidate = metadataOf(project); candidate && candidate->id == metadata.id)
            return project;
    }
    return std::nullopt;
}

RodorizProjectMetadata createProject(Store& store)
{
    return metadataOf(store.makeProject()).value_or(RodorizProjectMetadata());
}

void deleteProject(Store& store, const RodorizProjectMetadata& metadata)
{
    if (const auto project = findProject(store, metadata))
        store.deleteProject(*project);
}

void retitleProject(Store& store, const RodorizProjectMetadata& metadata, const QString& title)
{
    if (auto project = findProject(store, metadata)) {
        project->setTitle(title);
        store.save();
    }
}

std::optional<Loom::ColumnConfiguration> readColumnLayout(const SBProject& project, const QString& viewName)
{
    const auto layout = project.store().columnLayout(viewName, project);
    // No layout gives nothing, which differs from a layout without columns: that gives a
    // configuration with no items.
    if (!layout)
        return std::nullopt;

    Loom::ColumnConfiguration configuration;
    for (const SBColumn& column : layout->columns()) {
        if (const auto identifier = column.identifier())
            configuration.items.push_back({*identifier, wholeWidth(column.width()), column.isHidden()});
    }
    return configuration;
}

void writeColumnLayout(const Loom::ColumnConfiguration& configuration, const SBProject& project,
                       const QString& viewName)
{
    Store& store = project.store();
    const auto existing = store.columnLayout(viewName, project);
    SBColumnLayout layout = existing ? *existing : store.makeColumnLayout(viewName, project);
    // The old columns go before the new ones are appended, so that writing replaces the layout
    // instead of adding to it.
    store.deleteColumns(layout);
    for (const auto& item : configuration.items) {
        SBColumn column = store.makeColumn();
        // A missing width is stored as 0, the value that wholeWidth() also gives for a width it
        // cannot use.
        column.setWidth(item.width.value_or(0));
        column.setIdentifier(item.identifier);
        column.setHidden(item.isHidden);
        layout.appendColumn(column);
    }
    store.save();
}

} // namespace Rodoriz
