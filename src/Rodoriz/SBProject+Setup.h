#pragma once

// What the setup screen shows of a project record.

#include "DefaultRodorizModel.h"
#include "ModelFileCache.h"

#include <Cabinet/SBProject.h>
#include <OrvSetup/OrvSetupVC.h>

namespace Rodoriz {

/// Empty when the model location cannot be read.
DefaultRodorizModel modelChoices(const Cabinet::SBProject& project, const OrvSetup::FileSystem& fs);
/// The same from the real disk, which lists the location again only when asked to or when it has changed.
DefaultRodorizModel modelChoices(const Cabinet::SBProject& project, ModelFileCache::Listing listing);

/// Why the project, as it is set up, cannot be opened, as sentences for the user, a line each; nothing when it may be
/// opened.
/// Only what can be told without loading the model or the store.
std::optional<QString> reasonItCannotOpen(const Cabinet::SBProject& project, const DefaultRodorizModel& choices);

OrvSetup::OrvSetupVC::Configuration projectVCConfiguration(const Cabinet::SBProject& project,
                                                           const OrvSetup::FileSystem& fs);
/// For a caller that has searched the model location already.
OrvSetup::OrvSetupVC::Configuration projectVCConfiguration(const Cabinet::SBProject& project,
                                                           const DefaultRodorizModel& choices);

} // namespace Rodoriz
