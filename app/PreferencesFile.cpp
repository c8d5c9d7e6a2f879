#include "PreferencesFile.h"

#include <Loom/Alert.h>

#include <QApplication>
#include <QDir>
#include <QSaveFile>

namespace App {

using OrvSettings::Preferences;

PreferencesFile::PreferencesFile(QString path)
    : _path(std::move(path))
{
    if (QFile file(_path); file.open(QIODevice::ReadOnly))
        _preferences = Preferences::fromData(file.readAll()).value_or(Preferences());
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
