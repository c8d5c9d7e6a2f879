#pragma once

#include <Rodoriz/DefaultRodorizAppDelegate.h>
#include <Rodoriz/PreferencesProviding.h>

namespace App {

/// The default delegate, except that it can compile a model source on a system without developer tools.
class AppDelegate final : public Rodoriz::DefaultRodorizAppDelegate {
public:
    explicit AppDelegate(std::shared_ptr<Rodoriz::PreferencesProviding> preferences);

    /// Runs the command runner chosen in the preferences, else the system's, else the orvel-momc beside this program.
    std::shared_ptr<OrvKit::ModelCompiler> modelCompiler() override;

private:
    QUrl commandRunner() const;

    std::shared_ptr<Rodoriz::PreferencesProviding> _preferences;
};

} // namespace App
