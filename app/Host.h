#pragma once

#include "AppDelegate.h"
#include "CommandLine.h"

#include <Rodoriz/RodorizApp.h>

namespace App {

/// Sets the shell up with the user's projects and preferences, and makes its windows.
class Host {
public:
    Host(const std::shared_ptr<Cabinet::Store>& store, const QString& preferencesPath);

    Rodoriz::RodorizApp& app() { return _app; }

    /// A new window on the picker, with a menu bar and the stored formatting options.
    Rodoriz::RodorizWC& openWindow();
    /// Finds or makes the project for the locations, and opens it in a new window. The window stays on the picker
    /// when the user has yet to choose among several models.
    void openProject(const Locations& locations);

private:
    std::shared_ptr<Rodoriz::PreferencesProviding> _preferences;
    AppDelegate _delegate;
    Rodoriz::RodorizApp _app;
};

} // namespace App
