#pragma once

#include <Keel/UTType.h>

#include <QUrl>

#include <memory>

namespace OrvKit {

/// What a FileBasedModel needs to know of a file.
class FileBasedModelFileSystem {
public:
    virtual ~FileBasedModelFileSystem() = default;

    /// Throws a Keel::ExceptionError, as for a missing file.
    virtual Keel::UTType typeOfItem(const QUrl& url) const = 0;
};

/// The real file system, through Keel::FileManager.
std::shared_ptr<FileBasedModelFileSystem> defaultFileManager();

} // namespace OrvKit
