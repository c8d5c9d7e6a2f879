/*
 * Shows a project's title in a list row, beside a hammer icon in the accent colour.
 */
#pragma once

#include "RodorizProjectMetadata.h"

#include <Loom/CellContent.h>
#include <Loom/Symbol.h>

namespace Rodoriz {

/// A row of the projects list.
class ProjectListCellContentView final : public Loom::TextCell {
public:
    ProjectListCellContentView()
    {
        placeholder = unnamedProjectTitle;
        icon = Loom::Symbol("hammer").icon(Loom::Colors::accent());
    }

    const std::optional<RodorizProjectMetadata>& project() const { return _project; }
    void setProject(std::optional<RodorizProjectMetadata> project)
    {
        _project = std::move(project);
        // No project and a project with an empty title both give an empty text, the case that the
        // placeholder is for.
        text = _project ? _project->title : QString();
    }

private:
    std::optional<RodorizProjectMetadata> _project;
};

} // namespace Rodoriz
