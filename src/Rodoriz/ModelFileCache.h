#pragma once

#include "ModelFile.h"

#include <QDateTime>

namespace Rodoriz {

/// The models found at each location of the real disk, kept while the location's modification time stays the same, so
/// that showing a project again does not walk a large folder again.
class ModelFileCache {
public:
    enum class Listing { Reuse, Fresh };

    /// The one of the process.
    static ModelFileCache& shared();

    /// Throws as ModelFile::modelFiles() does, and then forgets the location.
    std::vector<ModelFile> modelFiles(const QUrl& location, Listing listing);

private:
    struct Entry {
        QDateTime modified;
        std::vector<ModelFile> files;
    };

    std::unordered_map<QString, Entry> _entries;
};

} // namespace Rodoriz
