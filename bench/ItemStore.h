#pragma once

#include <OrvKit/CoreDataStack.h>

#include <QDir>

namespace Bench {

/// The benchmark's compiled model and store, in a folder: items, each in one of a thousand groups.
class ItemStore {
public:
    static constexpr int numberOfGroups = 1000;

    explicit ItemStore(const QString& folder)
        : _folder(folder)
    {}

    void create(int numberOfItems) const;
    /// As a project opens it.
    std::shared_ptr<OrvKit::CoreDataStack> open() const;

    QString storePath() const { return _folder.filePath("Items.sqlite"); }

private:
    QString modelPath() const { return _folder.filePath("Items.mom"); }

    QDir _folder;
};

} // namespace Bench
