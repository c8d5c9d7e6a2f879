#pragma once

#include <OrvKit/CoreDataStack.h>

#include <QDir>

namespace Bench {

/// Opens the compiled model and the store in a folder as a project does, setting the store up if it is empty.
std::shared_ptr<OrvKit::CoreDataStack> openStack(const QString& modelPath, const QString& storePath);
/// Throws a Keel::ExceptionError.
void writeFile(const QString& path, const QByteArray& content);

/// The benchmark's compiled model and store, in a folder: items, each in one of a thousand groups and all on one
/// shelf.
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
    /// Keeps the store as it is now, for a measurement that saves a change which other measurements must not see.
    void keepCopy() const;
    /// Puts the kept copy back. No connection may be open.
    void restoreCopy() const;
    /// As after create(), but for the versions of the rows.
    void putEveryItemOnTheShelf() const;

private:
    QString copyPath() const { return _folder.filePath("Kept.sqlite"); }
    QString modelPath() const { return _folder.filePath("Items.mom"); }

    QDir _folder;
};

} // namespace Bench
