#pragma once

// Between the records of the project store and the values that the windows work with. Whatever changes a record
// saves it; the store publishes a failure.

#include "RodorizProjectMetadata.h"

#include <Cabinet/Store.h>
#include <Loom/ColumnConfiguration.h>

namespace Rodoriz {

/// Nothing for a record without an identity. A missing title is the empty one.
std::optional<RodorizProjectMetadata> metadataOf(const Cabinet::SBProject& project);
/// Of every record that has an identity, in store order.
std::vector<RodorizProjectMetadata> allProjectMetadata(Cabinet::Store& store);
/// By identity alone.
std::optional<Cabinet::SBProject> findProject(Cabinet::Store& store, const RodorizProjectMetadata& metadata);

RodorizProjectMetadata createProject(Cabinet::Store& store);
/// These do nothing for a project that the store does not hold.
void deleteProject(Cabinet::Store& store, const RodorizProjectMetadata& metadata);
void retitleProject(Cabinet::Store& store, const RodorizProjectMetadata& metadata, const QString& title);

/// Nothing while none has been written. Every item has a width, which is 0 where none was given.
std::optional<Loom::ColumnConfiguration> readColumnLayout(const Cabinet::SBProject& project, const QString& viewName);
void writeColumnLayout(const Loom::ColumnConfiguration& configuration, const Cabinet::SBProject& project,
                       const QString& viewName);

} // namespace Rodoriz
