/*
 * Looks a location up by its local path, and walks the disk when a fresh listing is wanted or the
 * modification time is unreadable or different.
 */
#include "ModelFileCache.h"

#include <QFileInfo>

namespace Rodoriz {

ModelFileCache& ModelFileCache::shared()
{
    static ModelFileCache cache;
    return cache;
}

std::vector<ModelFile> ModelFileCache::modelFiles(const QUrl& location, Listing listing)
{
    const QString path = location.toLocalFile();
    // Read before the walk, so that a later change to the folder gives a different time at the
    // next call.
    const QDateTime modified = QFileInfo(path).lastModified();
    if (const auto found = _entries.find(path); listing == Listing::Reuse && found != _entries.end()
                                                && modified.isValid() && found->second.modified == modified)
        return found->second.files;

    _entries.erase(path);
    auto files = ModelFile::modelFiles(location, OrvSetup::DefaultFileSystem());
    _entries.insert_or_assign(path, Entry{modified, files});
    return files;
}

} // namespace Rodoriz
