/*
 * Exercises the small utilities that can be presented for a property of one or more objects: a
 * popup menu for some properties, a date popover for others. The tests open them through the
 * fixture, operate the real widgets, then read the values back from the objects. The fixture's
 * dismissals counter runs through most tests and shows whether the end of each presentation was
 * reported exactly once.
 */
#include "UtilsFixture.h"

#include <support/widgets/Finding.h>
#include <support/widgets/Input.h>

#include <QCalendarWidget>
#include <QTableView>

namespace {

using Persistence::ObjectList;
using Persistence::Value;
using Testing::clickAt;
using Testing::clickButton;
using Testing::dismissPopup;
using testing::Each;
using Testing::eventually;
using Testing::find;
using Testing::openMenu;
using Testing::openPopover;
using Testing::TestStore;
using Testing::turnEventLoop;
using Testing::UtilsFixture;
using Testing::valuesOf;

using UtilsPresenter = UtilsFixture;

TEST_F(UtilsPresenter, PresentsNothingForAPropertyWithoutUtilities)
{
    TestStore odd(R"(<entity name="Odd"><attribute name="blank" transient="YES" attributeType="Undefined"/></entity>)");
    const std::pair<ObjectList, QString> cases[] = {
        {books, "chapters"},
        {{fullBook}, "bySameAuthor"},
        {{store.person("Mara Ellison")}, "bookCount"},
        {{odd.insert("Odd")}, "blank"},
    };
    for (const auto& [objects, key] : cases) {
        EXPECT_FALSE(presenter->canPresentUtils(request(objects, key))) << qPrintable(key);
        present(objects, key);
        EXPECT_FALSE(QApplication::activePopupWidget());
    }
    // A presentation that never opened must not report an end either. The last check is the
    // counterpart that proves the refusals above are not simply the answer to every request.
    EXPECT_EQ(dismissals, 0);
    EXPECT_TRUE(presenter->canPresentUtils(request(books, "published")));
}

TEST_F(UtilsPresenter, AMenuReportsItsEndOnceAndGoes)
{
    present(books, "pages");
    // The QPointer turns null when the menu is deleted, so it tells deletion from mere hiding.
    // Deletion may come after the end was reported, hence the wait further down.
    const QPointer menu = openMenu();
    EXPECT_EQ(dismissals, 0);
    dismissPopup();
    EXPECT_EQ(dismissals, 1);
    EXPECT_TRUE(eventually([&] { return menu.isNull(); }));

    // Choosing an item ends a menu just as dismissing it does, so the count rises by one, from 1
    // to 2.
    apply(books, "pages", "Set to 0");
    EXPECT_EQ(dismissals, 2);
}

TEST_F(UtilsPresenter, AMenuOpensAtThePointerOrElseBelowTheCell)
{
    const QRect cell(20, 30, 100, 24);
    const auto pointer = view.mapToGlobal(QPoint(70, 40));
    const QContextMenuEvent click(QContextMenuEvent::Mouse, view.mapFromGlobal(pointer), pointer);
    const QContextMenuEvent key(QContextMenuEvent::Keyboard, view.mapFromGlobal(pointer), pointer);
    // Both events carry the same position, so only their reason can decide the corner. For the
    // keyboard it is the cell's bottom left, which QRect puts at (20, 53), as 30 + 24 - 1 = 53.
    for (const auto& [event, corner] : {std::pair(&click, pointer), {&key, view.mapToGlobal(cell.bottomLeft())}}) {
        presenter->presetUtils(request(books, "title"), {&view, cell}, event);
        ASSERT_TRUE(openMenu());
        EXPECT_LE((openMenu()->pos() - corner).manhattanLength(), 4);
        dismissPopup();
    }
}

TEST_F(UtilsPresenter, APickedDateGoesIntoEveryObjectAndClosesThePopover)
{
    present(books, "published");
    ASSERT_TRUE(openPopover());
    find<QCalendarWidget>(openPopover())->setSelectedDate({2031, 5, 17});
    // Selecting a day changes only the calendar. Nothing reaches the objects until the button is
    // clicked.
    EXPECT_FALSE(store.context()->hasChanges());
    clickButton(openPopover(), "Set Date");

    const auto date = fullBook->value("published");
    EXPECT_EQ(date.toVariant().value<Keel::Date>().toDateTime().date(), QDate(2031, 5, 17));
    EXPECT_EQ(bareBook->value("published"), date);
    EXPECT_FALSE(openPopover());
    EXPECT_EQ(dismissals, 1);

    present(books, "published");
    clickButton(openPopover(), "Set to nil");
    EXPECT_THAT(valuesOf(books, "published"), Each(Value()));
}

TEST_F(UtilsPresenter, TheDatePickerStartsAtTheValueAndEveryWeekdayCanBeClicked)
{
    const QDate published = fullBook->value("published").toVariant().value<Keel::Date>().toDateTime().date();
    present(books, "published");
    auto* calendar = find<QCalendarWidget>(openPopover());
    EXPECT_EQ(calendar->selectedDate(), published);
    EXPECT_EQ(calendar->monthShown(), published.month());

    // Row 0 names the days; the seventh column is the last day of the week.
    auto* days = find<QTableView>(calendar);
    // The first and the last column are the ones most easily cut off, so both must have room for
    // two digits. With weeks that start on Monday (1), column 6 gives (1 + 6 - 1) % 7 + 1 = 7, a
    // Sunday.
    for (const int column : {0, 6}) {
        const QRect cell = days->visualRect(days->model()->index(3, column));
        EXPECT_GE(cell.width(), days->fontMetrics().horizontalAdvance("28") + 8) << column;
        clickAt(days->viewport(), cell.center());
        EXPECT_EQ(calendar->selectedDate().dayOfWeek(), (calendar->firstDayOfWeek() + column - 1) % 7 + 1);
    }
    // Finds the column for Sunday under any locale: (7 - 1 + 7) % 7 = 6 when weeks start on
    // Monday, and 7 % 7 = 0 when they start on Sunday.
    const int sunday = (Qt::Sunday - calendar->firstDayOfWeek() + 7) % 7;
    clickAt(days->viewport(), days->visualRect(days->model()->index(2, sunday)).center());
    clickButton(openPopover(), "Set Date");
    EXPECT_EQ(fullBook->value("published").toVariant().value<Keel::Date>().toDateTime().date().dayOfWeek(), Qt::Sunday);
}

TEST_F(UtilsPresenter, ASecondPopoverReplacesTheFirst)
{
    present({fullBook}, "published");
    present({bareBook}, "published");
    // Opening the second popover ends the first, which reports its end although nobody closed it.
    EXPECT_EQ(dismissals, 1);

    clickButton(openPopover(), "Set Date");
    EXPECT_FALSE(fullBook->isUpdated());
    EXPECT_TRUE(bareBook->isUpdated());
    EXPECT_FALSE(openPopover());
    EXPECT_EQ(dismissals, 2);
}

TEST_F(UtilsPresenter, NothingCallsBackOnceThePresenterIsGone)
{
    // The request is held here so that it can still be dismissed after the presenter has been
    // destroyed.
    const auto dateRequest = request(books, "published");
    presenter->presetUtils(dateRequest, &view, nullptr, [this] { ++dismissals; });
    present(books, "title");

    presenter.reset();
    dateRequest->dismiss();
    if (openMenu())
        dismissPopup();
    // Callbacks that were queued rather than run at once would arrive here, so the count is
    // checked only afterwards.
    turnEventLoop();
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_EQ(dismissals, 0);
}

} // namespace
