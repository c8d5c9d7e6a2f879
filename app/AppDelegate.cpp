/*
 * Picks the program that compiles model sources, asking the preferences anew for each compiler so
 * that a changed choice applies to the next one made.
 */
#include "AppDelegate.h"

#include <OrvKit/XcodeModelCompiler.h>

#include <QCoreApplication>
#include <QFileInfo>

namespace App {

AppDelegate::AppDelegate(std::shared_ptr<Rodoriz::PreferencesProviding> preferences)
    : _preferences(std::move(preferences))
{}

std::shared_ptr<OrvKit::ModelCompiler> AppDelegate::modelCompiler()
{
    return std::make_shared<OrvKit::XcodeModelCompiler>(commandRunner());
}

QUrl AppDelegate::commandRunner() const
{
    // A runner from the preferences is taken as it stands; the lookup on disk below is for when
    // none is set.
    if (const auto integration = _preferences->preferences().integration; integration && integration->xcrunUrl)
        return *integration->xcrunUrl;
    const QUrl& systemRunner = OrvSettings::Preferences::Integration::defaultXcrunUrl();
    if (QFileInfo::exists(systemRunner.toLocalFile()))
        return systemRunner;
    return QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + "/orvel-momc");
}

} // namespace App
