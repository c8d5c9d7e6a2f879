#pragma once

#include "NSManagedObjectModel.h"

// Compiled models: the keyed archives in .mom files.

namespace Persistence {

/// The contents of a .mom file for the model.
QByteArray archivedModel(const NSManagedObjectModel& model);

/// Throws an NSError that says what is wrong when the data is damaged or the model is not consistent.
std::shared_ptr<NSManagedObjectModel> modelFromArchive(const QByteArray& data);

/// The bits of an archived attribute's flags.
namespace AttributeFlag {
constexpr int externalStorage = 4;
constexpr int preservedInHistory = 16;
} // namespace AttributeFlag

} // namespace Persistence
