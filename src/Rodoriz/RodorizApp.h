#pragma once

#include "EditorMenu.h"
#include "PreferencesProviding.h"
#include "RodorizAppDelegate.h"
#include "RodorizWC.h"

#include <Cabinet/Store.h>
#include <Keel/Weak.h>
#include <OrvKit/ModelCompiler.h>

class QMenuBar;

namespace Rodoriz {

/// How an editor writes numbers and dates under these preferences.
OrvWorkbench::EditorVC::Options editorOptions(const OrvSettings::Preferences::Formatting& formatting);

/// The one object through which a host drives the shell. It owns the main windows, keeps their lists of projects in
/// step with the project store, runs the preferences window and answers the Editor menu from the active window.
/// Set the delegate, the store and the preferences provider before making a window.
class RodorizApp final : public QObject,
                         public OrvKit::ModelCompilerProvider,
                         private RodorizWCDelegate,
                         private RodorizProjectsDelegate,
                         private EditorMenuActions,
                         private EditorMenuConfiguration {
public:
    RodorizApp();
    ~RodorizApp() override;

    std::shared_ptr<PreferencesProviding> preferencesProvider;
    Keel::Weak<RodorizAppDelegate> delegate;

    const std::shared_ptr<Cabinet::Store>& store() const { return _store; }
    void setStore(std::shared_ptr<Cabinet::Store> store);

    /// Inserts the Editor menu, unless the bar has it. It goes last when the bar lacks the submenu.
    void configureMainMenuIfNeeded(QMenuBar& mainMenu, QMenu& insertBefore);

    /// Not shown yet. It lives until its window closes.
    RodorizWC& makeNewWindowController();
    /// In the order in which they were made.
    const std::vector<std::unique_ptr<RodorizWC>>& windowControllers() const { return _windowControllers; }
    /// Asks about each project with unsaved changes first, and stops at the first that the user keeps open.
    void closeAllWindows();

    void saveContext(RodorizWC& window) { window.rodorizVC().saveContext(); }
    /// Returns when the preferences window closes.
    void openPreferences();

    std::shared_ptr<OrvKit::ModelCompiler> modelCompiler() override;

private:
    std::shared_ptr<OrvKit::CoreDataStackProviding>
    rodorizWCStackProviderFor(RodorizWC&, const RodorizProjectMetadata& project) override;
    QString rodorizWCReasonItCannotOpen(RodorizWC&, const RodorizProjectMetadata& project) override;
    ConfiguratorRef rodorizVCProjectConfiguratorFor(RodorizVC&, const RodorizProjectMetadata& project) override;
    void rodorizVCDidChangeTitle(RodorizVC&, const QString& title, const RodorizProjectMetadata& project) override;
    void rodorizVCDeleteProjectFor(RodorizVC& content, const RodorizProjectMetadata& project) override;
    void rodorizVCDidChangeColumnConfiguration(RodorizVC& content, const Loom::ColumnConfiguration& layout,
                                               const QString& viewName) override;
    std::optional<Loom::ColumnConfiguration> rodorizVCColumnConfigurationForView(RodorizVC& content,
                                                                                 const QString& viewName) override;
    void rodorizVCDidSelect(RodorizVC&, const std::optional<RodorizProjectMetadata>&) override {}
    void rodorizVCDidRequestCreationOfProject(RodorizVC& content) override;

    void editorMenuDidRequestInsert(EditorMenu&) override;
    void editorMenuDidRequestDelete(EditorMenu&) override;
    bool editorMenuCanInsert(EditorMenu&) override;
    bool editorMenuCanDelete(EditorMenu&) override;
    qint64 editorMenuNumberOfObjectsToDelete(EditorMenu&) override;

    Cabinet::Store& requiredStore() const;
    RodorizProjectMetadata createProjectAndNotifyWindowControllers();
    void deleteProject(const RodorizProjectMetadata& project);
    void reportFailedSaveOfStore(const QString& reason);
    /// Nothing while the window shows the picker, and once its project has been deleted.
    std::optional<Cabinet::SBProject> openRecord(RodorizVC& content) const;

    /// Null unless a main window is the active one.
    RodorizWC* keyWindowController() const;
    EditingToolbar::State::Controls keyWindowControls() const;
    void forgetWindow(const RodorizWC* window);

    OrvSettings::Preferences preferences() const;
    void emitPreferences(const OrvSettings::Preferences& preferences);

    std::shared_ptr<Cabinet::Store> _store;
    Keel::Subscription _failedSavesSubscription;
    EditorMenu _editorMenu;
    std::vector<std::unique_ptr<RodorizWC>> _windowControllers;
};

} // namespace Rodoriz
