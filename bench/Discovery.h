#pragma once

#include <QString>

namespace Bench {

/// Fills the folder with that many folders of 164 files each, one of them a model, for a project to choose from.
void createModelLocation(const QString& folder, int numberOfFolders);
/// Shows a project whose model location is that folder, then shows it again and times that.
double measureDiscovery(const QString& folder);
/// One plain walk of the folder.
double discoveryFloor(const QString& folder);

} // namespace Bench
