#pragma once

#include <OrvKit/CoreDataStack.h>

#include <QDir>

namespace Bench {

/// Opens the compiled model and the store in a folder as a project does, setting the store up if it is empty.
std::shared_ptr<OrvKit::CoreDataStack> openStack(const QString& modelPath, const QString& storePath);
/// Throws a Keel::ExceptionError.
void writeFile(const QString& path, const QByteArray& content);

/// The benchmark's compiled model and store, in a folder: items, each in one of a thousand groups.
class ItemStore {
public:
    static constexpr int numberOfGroups = 1000;

    explicit ItemStore(const QString& folder)
        : _folder(folder)
    {}

    void create(int numberOfItems) const;
    /// As a project opens it.
    std::shared_ptr<OrvKit::CoreDataStack> open() const { return openStack(modelPath(), storePath()); }

    QString storePath() const { return _folder.filePath("Items.sqlite"); }

private:
    QString modelPath() const { return _folder.filePath("Items.mom"); }

    QDir _folder;
};

} // namespace Bench
