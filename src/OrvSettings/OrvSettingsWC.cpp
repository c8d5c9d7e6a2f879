#include "OrvSettingsWC.h"

#include <Keel/Callback.h>

namespace OrvSettings {

OrvSettingsWC::OrvSettingsWC()
{
    window();
}

void OrvSettingsWC::didCreateWindow(QMainWindow* window)
{
    WindowController::didCreateWindow(window);
    window->setWindowTitle("Preferences");
    setContentViewController(&_preferencesVC);
    _preferencesVC.fitWindow(OrvSettingsVC::Animation::None);
    _preferencesVC.onAutomaticallyChecksForUpdates = Keel::forwardingTo(onAutomaticallyChecksForUpdates);
}

} // namespace OrvSettings
