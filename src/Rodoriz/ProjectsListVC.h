#pragma once

#include "ProjectListCellContentView.h"

#include <Keel/Weak.h>
#include <Loom/Button.h>
#include <Loom/MessageView.h>
#include <Loom/TableView.h>

namespace Rodoriz {

class ProjectsListVC;

class ProjectsListVCDelegate : public virtual Keel::WeaklyReferenced {
public:
    virtual void projectsListVCDidSelect(ProjectsListVC& list,
                                         const std::optional<RodorizProjectMetadata>& project) = 0;
    virtual void projectsListVCDidRequestDeletionOf(ProjectsListVC& list, const RodorizProjectMetadata& project) = 0;
    virtual void projectsListVCDidRequestCreationOfProject(ProjectsListVC& list) = 0;
    /// A double click or Return.
    virtual void projectsListVCOnSecondaryAction(ProjectsListVC& list, const RodorizProjectMetadata& project) = 0;
};

/// The list of projects, above the buttons that ask for one to be made or deleted.
class ProjectsListVC final : public Loom::ViewController, private Loom::TableViewDataSource {
public:
    struct Configuration {
        std::vector<RodorizProjectMetadata> projects;
        /// Found among the projects by its identity. The steps below leave it alone.
        std::optional<RodorizProjectMetadata> selectedProject;

        /// These answer the project's index; nothing for an identity that is not listed.
        std::optional<int> indexOfProject(const QString& id) const;
        int appendProject(RodorizProjectMetadata project);
        std::optional<int> updateTitle(const QString& title, const QString& id);
        std::optional<int> deleteProject(const QString& id);

        bool operator==(const Configuration&) const = default;
    };

    ProjectsListVC();

    Keel::Weak<ProjectsListVCDelegate> delegate;

    const Configuration& configuration() const { return _configuration; }
    /// Only stores it.
    void setConfiguration(Configuration configuration) { _configuration = std::move(configuration); }
    /// Shows the configuration, and selects its project or else the first without reporting it.
    void updateUI();

    void appendProject(const RodorizProjectMetadata& project);
    void deleteProject(const QString& id);
    void updateTitle(const QString& title, const QString& id);

    /// Loads the view.
    Loom::TableView* table();

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    int numberOfRows() const override;
    Loom::ReusableTableCellView* cell(int row, const Loom::TableColumn& column) override;

    void configureTable();
    void showTableOrMessage();
    void readSelection();
    void reportSelection();

    Configuration _configuration;
    Loom::CellRegistration<ProjectListCellContentView, RodorizProjectMetadata> _registration;
    // Owned by the view.
    Loom::TableView* _table = nullptr;
    /// What is selected on the way, while the rows are replaced, is nobody's choice.
    bool _reportsSelection = false;
    Loom::MessageView* _emptyMessageView = nullptr;
    Loom::Button* _createButton = nullptr;
    Loom::Button* _deleteButton = nullptr;
};

} // namespace Rodoriz
