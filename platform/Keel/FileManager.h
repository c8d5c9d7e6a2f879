#pragma once

#include "UTType.h"

#include <QUrl>

/// Questions about files and folders. None of them opens a file, and each throws an ExceptionError when it cannot tell.
namespace Keel::FileManager {

/// By the item's extension, and by whether it is a file or a folder.
UTType typeOfItem(const QUrl& url);

/// Everything below a folder, relative to it: in order of name, each folder before its content.
/// Links are listed but not followed, and a folder below that cannot be read counts as empty.
QStringList subpathsOfDirectory(const QString& path);

} // namespace Keel::FileManager
