#pragma once

#include <Keel/FileManager.h>

namespace OrvSetup {

/// What it takes to find the models below a location. Both questions throw a Keel::ExceptionError.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    /// Every path below the folder, at any depth, relative to it.
    virtual QStringList subpathsOfDirectory(const QString& path) const = 0;
    virtual Keel::UTType typeOfItem(const QUrl& url) const = 0;
};

/// The real disk.
class DefaultFileSystem final : public FileSystem {
public:
    QStringList subpathsOfDirectory(const QString& path) const override
    {
        return Keel::FileManager::subpathsOfDirectory(path);
    }
    Keel::UTType typeOfItem(const QUrl& url) const override { return Keel::FileManager::typeOfItem(url); }
};

} // namespace OrvSetup
