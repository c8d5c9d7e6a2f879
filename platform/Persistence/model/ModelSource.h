#pragma once

#include "NSManagedObjectModel.h"

// Model sources: the XML in .xcdatamodel folders.

namespace Persistence {

/// Throws an NSError that names the line when the XML is malformed or the model is not consistent.
std::shared_ptr<NSManagedObjectModel> modelFromSourceText(const QByteArray& xml);

/// Reads the file `contents` of an .xcdatamodel folder.
std::shared_ptr<NSManagedObjectModel> modelFromSource(const QString& folder);

} // namespace Persistence
