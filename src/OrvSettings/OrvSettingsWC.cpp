#include "OrvSettingsWC.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QShortcut>

namespace OrvSettings {

OrvSettingsWC::OrvSettingsWC()
{
    connect(&_preferencesVC, &OrvSettingsVC::preferencesChanged, this, &OrvSettingsWC::preferencesChanged);
    window();
}

void OrvSettingsWC::didCreateWindow(QMainWindow* window)
{
    WindowController::didCreateWindow(window);
    window->setWindowTitle("Preferences");
    setContentViewController(&_preferencesVC);
    _preferencesVC.fitWindow(OrvSettingsVC::Animation::None);
    connect(&_preferencesVC, &OrvSettingsVC::automaticallyChecksForUpdatesSwitched, this,
            &OrvSettingsWC::automaticallyChecksForUpdatesSwitched);

    // As any settings window does, it closes with Escape and with Ctrl+W.
    window->installEventFilter(this);
    auto* closeShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), window);
    QObject::connect(closeShortcut, &QShortcut::activated, window, [this] { close(); });
}

// The Escape that no control inside the window has used: one that ends an edit or a menu never arrives.
bool OrvSettingsWC::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
        return false;
    close();
    return true;
}

} // namespace OrvSettings
