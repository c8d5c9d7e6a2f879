#pragma once

#include "FormattingVC.h"
#include "GeneralVC.h"
#include "IntegrationVC.h"
#include "UpdatesVC.h"

#include <Loom/ContainerView.h>

#include <QVariantAnimation>

namespace OrvSettings {

/// The four panes under their tabs. It merges the changes of the panes into one value.
class OrvSettingsVC final : public Loom::ViewController {
    Q_OBJECT

public:
    enum class Animation { None, Animated };

    OrvSettingsVC();

    const Preferences& preferences() const { return _preferences; }
    /// Reports it.
    void setPreferences(const Preferences& preferences);
    const UpdatesConfiguration& updatesConfiguration() const { return _updatesConfiguration; }
    void setUpdatesConfiguration(const UpdatesConfiguration& configuration);

    /// Gives the window the height that the pane on show needs. Its top edge stays.
    void fitWindow(Animation animation);

Q_SIGNALS:
    /// At every assignment, and for each of the user's changes that alters the value.
    void preferencesChanged(const OrvSettings::Preferences& preferences);
    void automaticallyChecksForUpdatesSwitched(bool isOn);

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    template <typename Group, typename Field>
    auto merging(Field Preferences::*field);
    void updatePanes();
    void showPane(int index);

    Preferences _preferences;
    UpdatesConfiguration _updatesConfiguration;
    GeneralVC _generalVC;
    FormattingVC _formattingVC;
    IntegrationVC _integrationVC;
    UpdatesVC _updatesVC;
    QVariantAnimation _resizing;
    // Owned by the view.
    QWidget* _tabBar = nullptr;
    Loom::ContainerView* _container = nullptr;
};

} // namespace OrvSettings
