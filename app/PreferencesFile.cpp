#include "PreferencesFile.h"

#include <Logbook/Logger.h>
#include <Loom/Alert.h>

#include <QApplication>
#include <QDir>
#include <QSaveFile>

namespace App {

using OrvSettings::Preferences;

namespace {

/// Far more than any preferences take.
constexpr qint64 sizeLimit = qint64(1024) * 1024;

/// Nothing for a file that is missing; the reason for any other that is not read.
std::optional<QString> reasonNotToRead(const QFileInfo& file)
{
    if (!file.exists())
        return std::nullopt;
    // A pipe or a device could block or never end.
    if (!file.isFile())
        return "it is not a regular file";
    if (file.size() > sizeLimit)
        return "it is larger than 1 MB";
    return std::nullopt;
}

} // namespace

PreferencesFile::PreferencesFile(QString path)
    : _path(std::move(path))
{
    if (const auto reason = reasonNotToRead(QFileInfo(_path))) {
        Logbook::logbook().write(
            QString("The preferences %1 are not read, because %2. The defaults are used.").arg(_path, *reason));
        return;
    }
    // It could have been replaced since.
    if (QFile file(_path); file.open(QIODevice::ReadOnly) && file.size() <= sizeLimit)
        _preferences = Preferences::fromData(file.read(sizeLimit)).value_or(Preferences());
}

void PreferencesFile::setPreferences(const Preferences& preferences)
{
    if (std::exchange(_preferences, preferences) == preferences)
        return;

    QDir().mkpath(QFileInfo(_path).path());
    QSaveFile file(_path);
    if (file.open(QIODevice::WriteOnly) && file.write(preferences.toData()) >= 0 && file.commit())
        return;
    Loom::Alert::critical("Your preferences could not be saved", _path + ": " + file.errorString())
        .beginSheetModal(QApplication::activeWindow());
}

} // namespace App
