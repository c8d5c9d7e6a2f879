/*
 * Holds the whole preferences value and keeps four panes in step with it. A pane's change reaches
 * a callback made by merging, which puts the group into a copy and calls setPreferences; that
 * stores it, emits preferencesChanged and pushes the groups back to their panes. A pane that
 * reports such a push sends a group equal to the stored one, so the callback returns and the round
 * ends. The updates configuration travels apart from the preferences.
 */
#include "OrvSettingsVC.h"

#include <Loom/Layout.h>
#include <Loom/SegmentedControl.h>
#include <Loom/Separator.h>

#include <array>

namespace OrvSettings {

namespace {

/// What a pane shows of a group: an absent one looks like its default.
template <typename Group>
Group shown(const std::optional<Group>& group)
{
    return group.value_or(Group());
}

} // namespace

OrvSettingsVC::OrvSettingsVC()
{
    _generalVC.setTitle("General");
    _formattingVC.setTitle("Formatting");
    _resizing.setDuration(150);
    _resizing.setEasingCurve(QEasingCurve::OutCubic);
    // Each step of the animation fixes the window at the size reached so far.
    connect(&_resizing, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& size) { view()->window()->setFixedSize(size.toSize()); });
}

void OrvSettingsVC::setPreferences(const Preferences& preferences)
{
    _preferences = preferences;
    // Listeners hear of the value before the panes are given it; an equal value is reported too.
    Q_EMIT preferencesChanged(preferences);
    updatePanes();
}

void OrvSettingsVC::setUpdatesConfiguration(const UpdatesConfiguration& configuration)
{
    _updatesConfiguration = configuration;
    _updatesVC.setConfiguration(configuration);
}

void OrvSettingsVC::fitWindow(Animation animation)
{
    QWidget* window = view()->window();
    // The tab bar adds height only; the width is the pane's own. This needs a child in the
    // container, which viewDidLoad puts there with showPane.
    const QSize size = _container->child()->view()->sizeHint() + QSize(0, _tabBar->sizeHint().height());
    // A resize still under way would go on overriding the new size.
    _resizing.stop();
    if (animation == Animation::None) {
        window->setFixedSize(size);
        return;
    }
    {
        // Changing the start or end value can itself emit valueChanged, which would resize the
        // window from a half-set range.
        const QSignalBlocker silence(_resizing);
        _resizing.setStartValue(window->size());
        _resizing.setEndValue(size);
    }
    _resizing.start();
}

void OrvSettingsVC::loadView()
{
    // The order of the tabs must be that of the array in showPane, since the index alone links
    // them.
    auto* tabs = new Loom::SegmentedControl({{"gearshape", "General"},
                                             {"paintbrush", "Formatting"},
                                             {"gearshape.2", "Integration"},
                                             {"arrow.down.circle", "Updates"}},
                                            Loom::SegmentedControl::Style::Tabs);
    connect(tabs, &Loom::SegmentedControl::segmentSelected, this, [this](int index) {
        showPane(index);
        fitWindow(Animation::Animated);
    });
    _container = new Loom::ContainerView;

    using Loom::Column;
    using Loom::Row;
    using Loom::Separator;
    using Loom::stretch;
    using Loom::stretched;
    using Loom::systemSpacing;
    _tabBar = Column{Row{stretch(), tabs, stretch()}.margins(systemSpacing), new Separator}.spacing(0).makeView();
    setView(Column{_tabBar, stretched(_container)}.spacing(0).makeView());
}

/// A callback for a pane's value. What the pane merely hands back changes nothing, so an absent group stays absent.
template <typename Group, typename Field>
auto OrvSettingsVC::merging(Field Preferences::*field)
{
    return [this, field](const Group& group) {
        Preferences merged = _preferences;
        // General and Formatting are not optional in Preferences; naming Group lets them convert
        // to a filled optional. With updates absent, a pane that hands back Daily changes nothing,
        // while Weekly creates the group.
        if (group == shown<Group>(merged.*field))
            return;
        merged.*field = group;
        setPreferences(merged);
    };
}

void OrvSettingsVC::viewDidLoad()
{
    // Each pane's value as it is now, then each change of it.
    const auto mergeGeneral = merging<Preferences::General>(&Preferences::general);
    const auto mergeFormatting = merging<Preferences::Formatting>(&Preferences::formatting);
    const auto mergeUpdates = merging<Preferences::Updates>(&Preferences::updates);
    mergeGeneral(_generalVC.generalPreferences());
    mergeFormatting(_formattingVC.formattingPreferences());
    mergeUpdates(_updatesVC.updatesPreferences());
    connect(&_generalVC, &GeneralVC::generalPreferencesChanged, this, mergeGeneral);
    connect(&_formattingVC, &FormattingVC::formattingPreferencesChanged, this, mergeFormatting);
    connect(&_updatesVC, &UpdatesVC::updatesPreferencesChanged, this, mergeUpdates);
    connect(&_integrationVC, &IntegrationVC::integrationPreferencesChosen, this,
            merging<Preferences::Integration>(&Preferences::integration));
    connect(&_updatesVC, &UpdatesVC::automaticallyChecksForUpdatesSwitched, this, [this](bool isOn) {
        // Or the next change in any pane would flip the checkbox back.
        setUpdatesConfiguration({isOn, _updatesConfiguration.lastUpdateCheckDate});
        Q_EMIT automaticallyChecksForUpdatesSwitched(isOn);
    });
    showPane(0);
}

void OrvSettingsVC::updatePanes()
{
    // A copy, so that all four panes get parts of the same value even if a listener to their
    // signals assigns another.
    const Preferences preferences = _preferences;
    _generalVC.setGeneralPreferences(preferences.general);
    _formattingVC.setFormattingPreferences(preferences.formatting);
    _integrationVC.setIntegrationPreferences(shown(preferences.integration));
    _updatesVC.setUpdatesPreferences(shown(preferences.updates));
}

void OrvSettingsVC::showPane(int index)
{
    const std::array<Loom::ViewController*, 4> panes = {&_generalVC, &_formattingVC, &_integrationVC, &_updatesVC};
    _container->showChild(panes.at(index));
}

} // namespace OrvSettings
