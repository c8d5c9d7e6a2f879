/*
 * Answers file type queries by forwarding them to Keel::FileManager, behind the interface that
 * lets FileBasedModel work with another source of types.
 */
#include "FileBasedModelFileSystem.h"

#include <Keel/FileManager.h>

namespace OrvKit {

namespace {

class FileManagerFileSystem final : public FileBasedModelFileSystem {
public:
    Keel::UTType typeOfItem(const QUrl& url) const override { return Keel::FileManager::typeOfItem(url); }
};

} // namespace

std::shared_ptr<FileBasedModelFileSystem> defaultFileManager()
{
    return std::make_shared<FileManagerFileSystem>();
}

} // namespace OrvKit
