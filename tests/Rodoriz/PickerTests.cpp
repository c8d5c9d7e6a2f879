/*
 * Drives a project picker in a shown window and checks both what its widgets show and what it
 * reports to its delegate. The recorder plays the delegate: it turns the picker's reports into
 * short lines of text, whose order the tests compare. When asked for a setup view it returns a
 * label with the project's id, so the visible texts tell whose setup is on screen. After a change
 * made from code, the tests turn the event loop before they read those texts.
 */
#include <Loom/Label.h>
#include <Rodoriz/RodorizProjectConfigurator.h>
#include <Rodoriz/RodorizProjectsPickerVC.h>
#include <support/base/Environment.h>
#include <support/widgets/Finding.h>
#include <support/widgets/Input.h>
#include <support/widgets/Windows.h>

#include <QTest>

#include <gmock/gmock.h>

using Rodoriz::ConfiguratorRef;
using Rodoriz::RodorizProjectConfigurator;
using Rodoriz::RodorizProjectMetadata;
using Rodoriz::RodorizProjectsPickerVC;
using Rodoriz::RodorizProjectsPickerVCDelegate;
using testing::AllOf;
using Testing::clickButton;
using testing::Contains;
using Testing::doubleClickCell;
using testing::ElementsAre;
using Testing::enterText;
using Testing::findByAccessibleName;
using testing::IsSupersetOf;
using testing::Not;
using Testing::shownTexts;
using Testing::TestWindow;
using Testing::turnEventLoop;
using Testing::type;

namespace {

// Owns the controller that it hands out by reference. The pointer has to be set before
// viewController() is called, because it is dereferenced as it stands.
struct LabelConfigurator : RodorizProjectConfigurator {
    Loom::ViewController& viewController() override { return *controller; }

    std::unique_ptr<Loom::ViewController> controller;
};

/// Notes what the picker reports.
struct Recorder : RodorizProjectsPickerVCDelegate {
    using Picker = RodorizProjectsPickerVC;
    using Project = RodorizProjectMetadata;

    ConfiguratorRef projectsPickerVCProjectConfiguratorFor(Picker&, const Project& project) override
    {
        // A request for a configurator adds no event, so the expected lists below have no entry
        // for it.
        auto configurator = std::make_shared<LabelConfigurator>();
        configurator->controller = Loom::ViewController::view(new Loom::Label("Setup of " + project.id));
        return configurator;
    }
    void projectsPickerVCDidChangeTitle(Picker& picker, const QString& title, const Project& project) override
    {
        events.append(QString("title %1 '%2'").arg(project.id, title));
        // Goes by the project's id, not by the row or the selection, which may have moved on when
        // the report arrives.
        picker.updateTitle(title, project.id);
    }
    void projectsPickerVCDeleteProjectFor(Picker&, const Project& project) override
    {
        events.append("delete " + project.id);
    }
    void projectsPickerVCDidSelect(Picker&, const std::optional<Project>& project) override
    {
        events.append("select " + (project ? project->id : "none"));
    }
    void projectsPickerVCDidRequestCreationOfProject(Picker&) override { events.append("create"); }
    void projectsPickerVCDidRequestOpeningOf(Picker&, const Project& project) override
    {
        events.append("open " + project.id);
    }

    QStringList events;
};

// The recorder is declared before the picker and the window, so it is destroyed last and the
// delegate stays valid while they go.
struct ProjectsPicker : testing::Test {
    ProjectsPicker() { picker.delegate = &recorder; }

    void showTwoProjectsWithTheSecondSelected()
    {
        // The first list is what the table shows, the second what is selected: "b" is in row 1.
        picker.setConfiguration({{{"a", "Notes"}, {"b", "Shop"}}, {{"b", "Shop"}}});
        picker.updateUI();
        turnEventLoop();
    }
    QStringList texts() { return shownTexts(picker.view()); }
    Loom::TableView* table() { return picker.listVC().table(); }

    Recorder recorder;
    RodorizProjectsPickerVC picker;
    TestWindow window{picker};
};

TEST_F(ProjectsPicker, ShowsWhatIsTrueFromTheFirstProjectToTheLast)
{
    EXPECT_THAT(texts(), IsSupersetOf({"No Projects", "No Project Selected"}));
    // The click only reports a request. The recorder creates nothing, so the test appends the
    // project itself.
    clickButton(picker.view(), "New Project");

    picker.listVC().appendProject({"a", ""});
    turnEventLoop();
    EXPECT_TRUE(table()->isVisible());
    EXPECT_EQ(table()->cellText({0, 0}), "Unnamed Project");
    EXPECT_THAT(texts(), AllOf(Contains("Setup of a"), Not(Contains("No Projects"))));

    // Neither the button nor an unknown id takes the row away: the button only asks the delegate,
    // which here just notes it.
    clickButton(picker.view(), "Delete Project");
    picker.listVC().deleteProject("unknown");
    EXPECT_EQ(table()->numberOfRows(), 1);
    picker.listVC().deleteProject("a");
    turnEventLoop();
    EXPECT_THAT(texts(), IsSupersetOf({"No Projects", "No Project Selected"}));
    EXPECT_FALSE(findByAccessibleName(picker.view(), "Delete Project")->isEnabled());
    // The appended project was selected without a click. "delete a" stands here once, from the
    // button, as deleteProject() does not report back.
    EXPECT_THAT(recorder.events, ElementsAre("create", "select a", "delete a", "select none"));
}

TEST_F(ProjectsPicker, OpensTheProjectThatIsShownOrDoubleClicked)
{
    showTwoProjectsWithTheSecondSelected();
    EXPECT_EQ(table()->safeSelectedRow(), 1);
    clickButton(picker.view(), "Open Project");
    doubleClickCell(table(), 0);
    // This double click is on the viewport but on neither row, so no third "open" may follow.
    QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, {50, 300});

    // A double click selects its row before it opens it. The selection that came with the
    // configuration was not reported, hence no "select b".
    EXPECT_THAT(recorder.events, ElementsAre("open b", "select a", "open a"));
    EXPECT_THAT(texts(), AllOf(Contains("Setup of a"), Not(Contains("Setup of b"))));
}

TEST_F(ProjectsPicker, GivesATitleToTheProjectItWasTypedFor)
{
    showTwoProjectsWithTheSecondSelected();
    auto* field = picker.detailVC().detailVC().titleLabel();
    // Project a is renamed while b is selected: row 0 changes and the field keeps the title of b.
    picker.updateTitle("Diary", "a");
    EXPECT_EQ(table()->cellText({0, 0}), "Diary");
    EXPECT_EQ(field->stringValue(), "Shop");

    enterText(field, "Store");
    EXPECT_THAT(recorder.events, ElementsAre("title b 'Store'"));

    field->beginEditing();
    type("Market");
    // The edit is still open when the selection moves to row 0. "Market" must go to b, for which
    // it was typed, and the field must then show the title of a.
    table()->selectRows({0});
    EXPECT_EQ(table()->cellText({0, 0}), "Diary");
    EXPECT_EQ(table()->cellText({1, 0}), "Market");
    EXPECT_EQ(field->stringValue(), "Diary");
}

} // namespace
