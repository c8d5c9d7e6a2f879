#pragma once

#include "ItemStore.h"

namespace Bench {

/// The benchmark's second model and store, in the same folder: articles, whose attributes have rules of every kind that
/// a model gives them (a minimum, a maximum, a length and a pattern), and media, whose rows are those of books and
/// discs, two sub-entities that share their parent's table and have rules of their own.
class RuledStore {
public:
    explicit RuledStore(const QString& folder)
        : _folder(folder)
    {}

    /// As many articles as media.
    void create(int numberOfRows) const;
    std::shared_ptr<OrvKit::CoreDataStack> open() const { return openStack(modelPath(), storePath()); }

    QString storePath() const { return _folder.filePath("Ruled.sqlite"); }

private:
    QString modelPath() const { return _folder.filePath("Ruled.mom"); }

    QDir _folder;
};

} // namespace Bench
