/*
 * Drives controllers inside test windows and checks who holds a view, when typed text is reported,
 * and what navigation, split panes and modal runs leave behind. Controllers are often passed as
 * raw pointers, so the tests set the lifetimes themselves and destroy either side while the other
 * is still in use. Input goes through the support helpers, and results are read from the widgets,
 * from QPointers that turn null on destruction, or from lists and counters filled by callbacks.
 */
#include <Loom/Button.h>
#include <Loom/Layout.h>
#include <Loom/NavigationController.h>
#include <Loom/SplitViewController.h>
#include <Loom/TextField.h>
#include <support/base/Environment.h>
#include <support/widgets/Finding.h>
#include <support/widgets/Input.h>
#include <support/widgets/Windows.h>

#include <QMainWindow>
#include <QTest>

#include <gmock/gmock.h>

using Loom::Button;
using Loom::Column;
using Loom::ContainerView;
using Loom::NavigationController;
using Loom::NavigationControllerDelegate;
using Loom::Row;
using Loom::SplitViewController;
using Loom::TextField;
using Loom::ViewController;
using Loom::WindowController;
using Testing::click;
using Testing::clickButton;
using testing::ElementsAre;
using Testing::press;
using Testing::shownTexts;
using Testing::TestWindow;
using Testing::textOf;
using Testing::turnEventLoop;
using Testing::type;
using Testing::whenModal;

TEST(ContainerView, HandsAViewBackWhicheverSideGoesFirst)
{
    auto first = std::make_unique<ViewController>();
    ViewController second;
    auto container = std::make_unique<ContainerView>();
    ContainerView otherContainer;
    EXPECT_FALSE(first->isViewLoaded());

    container->showChild(first.get());
    // Turns null by itself once the widget is deleted, which tells a view that was handed back
    // from one that was destroyed.
    const QPointer<QWidget> firstView = first->view();
    container->showChild(&second);
    // A replaced view must lose its parent, because Qt deletes child widgets together with the
    // parent.
    EXPECT_EQ(firstView->parentWidget(), nullptr);

    container->showChild(first.get());
    // The controller dies while it is shown, so the container has to forget it rather than keep a
    // dangling pointer.
    first.reset();
    EXPECT_TRUE(firstView.isNull());
    EXPECT_EQ(container->child(), nullptr);

    container->showChild(&second);
    otherContainer.showChild(&second);
    // The other container has already taken the view over, so a late removal here must not pull it
    // out of there.
    container->removeChild();
    EXPECT_EQ(otherContainer.child(), &second);

    container->showChild(&second);
    // Now the container dies first. The view of the controller it shows has to outlive it.
    container.reset();
    EXPECT_TRUE(second.isViewLoaded());
}

TEST(ContainerView, APendingEditIsCommittedByASwapButNotByDestruction)
{
    QStringList reported;
    auto* field = new TextField;
    QObject::connect(field, &TextField::editingEnded, [&](const QVariant& value) { reported << value.toString(); });
    auto controller = ViewController::view(Column{field}.makeView());
    TestWindow window(*controller);

    click(field);
    type("a");
    // Swapping the content out ends the first edit and reports "a". The second edit is still open
    // when the controller is destroyed, and "b" must not reach the callback.
    window.setContentViewController(nullptr);
    window.setContentViewController(controller.get());
    click(field);
    type("b");
    controller.reset();
    EXPECT_THAT(reported, ElementsAre("a"));
}

TEST(NavigationController, ReportsEachNewTopAndLetsAPagePopItself)
{
    // Declared before the navigation controller, which holds a raw pointer to it, so it is
    // destroyed later.
    struct Delegate : NavigationControllerDelegate {
        void navigationControllerDidShow(NavigationController&, ViewController* top) override
        {
            // The top is null once the stack has been emptied.
            shown << (top ? textOf(top->view()) : "none");
        }
        QStringList shown;
    } delegate;
    NavigationController navigation;
    navigation.delegate = &delegate;
    const TestWindow window(navigation);
    // Each button pops the page it sits on, so a page is removed while its own button is still
    // handling the click.
    for (const char* title : {"a", "b", "c", "d"})
        navigation.pushViewController(ViewController::view(new Button(title, [&] { navigation.popViewController(); })));

    const QPointer<ViewController> popped = navigation.topViewController();
    clickButton(navigation.view(), "d");
    EXPECT_FALSE(popped);
    // Goes from "c" straight to the root, which gives one report and none for "b".
    navigation.popToViewController(navigation.viewControllers().front());
    // The root page cannot pop itself, so this click changes nothing and adds no report.
    clickButton(navigation.view(), "a");
    EXPECT_THAT(shownTexts(navigation.view()), ElementsAre("a"));
    navigation.setViewControllers({});
    // Four pushes report "a" to "d", the click on "d" reports "c", the jump to the root "a", and
    // the empty stack "none".
    EXPECT_THAT(delegate.shown, ElementsAre("a", "b", "c", "d", "c", "a", "none"));
}

TEST(SplitViewController, OnlyTheContentFollowsTheWindowAndACollapsedPaneComesBack)
{
    using enum Loom::SplitViewItem::Behavior;
    ViewController sidebar, content, inspector;
    SplitViewController split;
    split.addSplitViewItem({&sidebar, Sidebar, 200, 210});
    split.addSplitViewItem({&content});
    split.addSplitViewItem({&inspector, Inspector, 200, 280});
    TestWindow window(split, {900, 400});
    window.window()->resize(1200, 400);
    split.setCollapsed(&inspector, true);
    turnEventLoop();
    EXPECT_TRUE(split.isCollapsed(&inspector));
    // With the inspector collapsed, 1200 less the sidebar's 210 leaves 990. The bound of 980
    // leaves a little room for what separates the panes, and fails if the sidebar grew with the
    // window.
    EXPECT_GT(content.view()->width(), 980);

    split.setCollapsed(&inspector, false);
    turnEventLoop();
    EXPECT_EQ(sidebar.view()->width(), 210);
    EXPECT_EQ(inspector.view()->width(), 280);
}

TEST(WindowController, AModalRunEndsWithItsButtonsKeysOrWhenClosed)
{
    WindowController controller;
    auto* ok = new Button("OK", [&] { controller.stopModal(1); });
    auto* cancel = new Button("Cancel", [&] { controller.stopModal(2); });
    // The roles tie the keys to the buttons: Return presses the default button and Escape the
    // cancel button.
    ok->setRole(Button::Role::Default);
    cancel->setRole(Button::Role::Cancel);
    const auto content = ViewController::view(Row{cancel, ok}.makeView());
    controller.setContentViewController(content.get());
    int closings = 0;
    QObject::connect(&controller, &WindowController::closed, [&] { ++closings; });

    // Has to be set up before runModal, which does not return until the run has ended.
    whenModal([](QWidget*) { press(Qt::Key_Return); });
    EXPECT_EQ(controller.runModal(), 1);
    whenModal([](QWidget*) { press(Qt::Key_Escape); });
    EXPECT_EQ(controller.runModal(), 2);
    whenModal([](QWidget* window) { window->close(); });
    // Closing the window gives 0, which neither button passes. Only this ending emits closed, so
    // the count stays at 1 after three runs.
    EXPECT_EQ(controller.runModal(), 0);
    EXPECT_EQ(closings, 1);
}

TEST(ModalWindow, GivesInputBackToTheOtherWindowsOnceItIsClosed)
{
    int clicks = 0;
    Button button("Behind", [&] { ++clicks; });
    TestWindow window(button);
    WindowController modal;
    whenModal([&](QWidget*) { modal.stopModal(); });
    modal.runModal();
    modal.close();

    // Through the window, since only there does Qt hold input back.
    QTest::mouseClick(window.window()->windowHandle(), Qt::LeftButton, {},
                      button.mapTo(window.window(), button.rect().center()));
    turnEventLoop();
    EXPECT_EQ(clicks, 1);
}
