/*
 * Opens the utilities menu for properties of sample books, chooses items and checks what they do
 * to the objects. The tests cover the items offered per type, constant and random values, data
 * read from a file, visiting a link, and breaking or deleting relationships. Many checks ask the
 * store's context for changes, since a cancelled or failed action must leave no trace there. The C
 * library's random source is replaced for the whole program, and a flag makes it fail for one
 * test.
 */
#include "UtilsFixture.h"

#include <QDesktopServices>
#include <QTextBrowser>

#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cfloat>

// Read by getrandom below, for all callers in the program, so a test that sets it has to clear it
// again at once.
static bool randomSourceFails = false;

/// Takes the place of the C library's function in this program, so that the source can be made to fail.
extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned flags)
{
    // Goes straight to the kernel, since calling getrandom here would call this function again.
    return randomSourceFails ? -1 : syscall(SYS_getrandom, buffer, length, flags);
}

namespace {

using Persistence::ObjectList;
using Persistence::Value;
using Testing::answerAlert;
using Testing::cancelFileDialog;
using Testing::chooseFile;
using Testing::chooseMenuItem;
using Testing::dismissPopup;
using testing::Each;
using testing::ElementsAre;
using Testing::menuTitles;
using Testing::openAlert;
using Testing::openMenu;
using Testing::relatedObject;
using Testing::relatedObjects;
using testing::UnorderedElementsAre;
using Testing::UtilsFixture;
using Testing::valuesOf;

class UtilsMenus : public UtilsFixture {
protected:
    /// The values that a random utility gives to many objects.
    std::unordered_set<Value> draw(const QString& key, const QString& title)
    {
        // The item is applied once to 200 new books, which shows that each object gets its own
        // draw. Returning a set drops duplicates, so its size is the number of distinct values.
        ObjectList objects;
        for (int index = 0; index < 200; ++index)
            objects.append(store.insert("Book"));
        apply(objects, key, title);
        const auto values = valuesOf(objects, key);
        return {values.begin(), values.end()};
    }
};

TEST_F(UtilsMenus, EachTypeHasItsItemsInOrder)
{
    // A "-" stands for a separator in the list of titles.
    const auto integer = [](const QString& name) {
        return QStringList{
            "Set to nil",          "Set to 0", "-", "Set to " + name + ".min", "Set to " + name + ".max", "-",
            "Set to random Number"};
    };
    // Fractional types put max before min and have neither a zero item nor separators.
    const auto fractional = [](const QString& name) {
        return QStringList{"Set to nil", "Set to " + name + ".max", "Set to " + name + ".min", "Set random " + name};
    };
    const QStringList data{"Open…", "Set to nil", "Set to random Data (10B)", "Set to Data()"};
    const std::pair<QString, QStringList> cases[] = {
        {"pages", integer("Int16")},
        {"copies", integer("Int32")},
        {"words", integer("Int64")},
        {"price", fractional("Decimal")},
        {"weight", fractional("Double")},
        {"rating", fractional("Float")},
        {"title", {"Set to nil", "Set to Empty String (\"\")", "Set to random String"}},
        {"isAvailable", {"Set to random Boolean", "Set to random Boolean (including nil)"}},
        {"cover", data},
        {"layout", data},
        {"identifier", {"Set to nil", "Set to random UUID", "Set all bits to zero (Nil UUID)"}},
        {"link", {"Set to nil", "Set to example.com"}},
        {"chapters", {"Delete Objects", "Break Relationship"}},
    };
    for (const auto& [key, titles] : cases) {
        present({bareBook}, key);
        ASSERT_EQ(menuTitles(), titles);
        // An item without a geometry would be in the list of titles but not visible in the menu.
        for (auto* item : openMenu()->actions())
            EXPECT_FALSE(openMenu()->actionGeometry(item).isEmpty());
        // The menu is closed before the next one is opened.
        dismissPopup();
    }
    // Opening menus and closing them must not touch the objects.
    EXPECT_FALSE(store.context()->hasChanges());
}

TEST_F(UtilsMenus, ConstantsGoIntoEveryObject)
{
    // For fractional types min is the most negative value, not the smallest positive one:
    // Double.min is -DBL_MAX, unlike C's DBL_MIN. The Float limits are widened to double, which
    // keeps them exact.
    const std::tuple<QString, QString, Value> cases[] = {
        {"pages", "Set to 0", 0},
        {"pages", "Set to Int16.min", -32768},
        {"pages", "Set to Int16.max", 32767},
        {"copies", "Set to Int32.min", INT32_MIN},
        {"copies", "Set to Int32.max", INT32_MAX},
        {"words", "Set to Int64.min", INT64_MIN},
        {"words", "Set to Int64.max", INT64_MAX},
        {"price", "Set to Decimal.max", 3.402823669209384635e165},
        {"price", "Set to Decimal.min", -3.402823669209384635e165},
        {"weight", "Set to Double.max", DBL_MAX},
        {"weight", "Set to Double.min", -DBL_MAX},
        {"rating", "Set to Float.max", double(FLT_MAX)},
        {"rating", "Set to Float.min", double(-FLT_MAX)},
        {"title", "Set to Empty String (\"\")", ""},
        {"cover", "Set to Data()", QByteArray("")},
        {"layout", "Set to Data()", QByteArray("")},
        {"identifier", "Set all bits to zero (Nil UUID)", QUuid()},
        {"link", "Set to example.com", QUrl("https://example.com")},
    };
    for (const auto& [key, title, value] : cases) {
        SCOPED_TRACE(qPrintable(key + ": " + title));
        apply(books, key, title);
        EXPECT_THAT(valuesOf(books, key), Each(value));
        // Checks the nil item for the type, and also starts the next case on the same property
        // from nil, so an item that does nothing cannot pass on an old value.
        apply(books, key, "Set to nil");
        EXPECT_THAT(valuesOf(books, key), Each(Value()));
    }
}

TEST_F(UtilsMenus, OnlyPlainWritesMarkAnObjectThatAlreadyHoldsTheValue)
{
    // These properties are already nil in this book, and their items leave the object unmarked in
    // that case.
    for (const auto* key : {"pages", "note", "identifier", "link"})
        apply({bareBook}, key, "Set to nil");
    EXPECT_FALSE(bareBook->isUpdated());

    // Has to come last, since the mark stays: this item writes nil over nil and the object counts
    // as updated.
    apply({bareBook}, "weight", "Set to nil");
    EXPECT_TRUE(bareBook->isUpdated());
}

TEST_F(UtilsMenus, RandomNumbersDifferAndSpanTheirRange)
{
    // The bounds are lower inclusive and upper exclusive. For Int64 they are given as powers of
    // two, because the largest 64-bit integer has no exact double.
    const std::tuple<QString, QString, double, double> cases[] = {
        {"pages", "Set to random Number", INT16_MIN, INT16_MAX},
        {"copies", "Set to random Number", INT32_MIN, INT32_MAX},
        {"words", "Set to random Number", -0x1p63, 0x1p63},
        {"price", "Set random Decimal", 0, 1e6},
        {"weight", "Set random Double", 0, 1e6},
        {"rating", "Set random Float", 0, 1e6},
    };
    for (const auto& [key, title, lower, upper] : cases) {
        SCOPED_TRACE(qPrintable(key));
        std::set<double> numbers;
        // A value that is not a number turns into -DBL_MAX and so fails the check of the lower
        // bound.
        for (const auto& value : draw(key, title))
            numbers.insert(value.toDouble().value_or(-DBL_MAX));
        // Leaves room for chance repeats. Among 200 even draws from the 65,536 Int16 values, about
        // 0.3 pairs are expected to coincide.
        EXPECT_GT(numbers.size(), 180);
        EXPECT_GE(*numbers.begin(), lower);
        EXPECT_LT(*numbers.rbegin(), upper);
        // The set is sorted, so this is largest minus smallest. For Int16 the draws must spread
        // over more than 49,151 of 65,535, which fails if half the range is never drawn.
        EXPECT_GT(*numbers.rbegin() - *numbers.begin(), (upper - lower) * 0.75);
    }
}

TEST_F(UtilsMenus, OtherRandomValuesDifferAndHaveTheirShape)
{
    // With 200 draws it is all but certain that each possible value turns up.
    EXPECT_THAT(draw("isAvailable", "Set to random Boolean"), UnorderedElementsAre(true, false));
    EXPECT_THAT(draw("isAvailable", "Set to random Boolean (including nil)"),
                UnorderedElementsAre(true, false, Value()));

    const auto expectDistinct = [](const std::unordered_set<Value>& values, const auto& hasShape) {
        // No repeats are tolerated here: ten letters alone allow 26 to the power of 10, about 141
        // trillion, texts.
        EXPECT_EQ(values.size(), 200);
        for (const auto& value : values)
            EXPECT_TRUE(hasShape(value.toVariant())) << qPrintable(value.description());
    };
    expectDistinct(draw("title", "Set to random String"),
                   [](const QVariant& value) { return value.toString().contains(QRegularExpression("^[a-z]{10}$")); });
    expectDistinct(draw("identifier", "Set to random UUID"),
                   [](const QVariant& value) { return value.toUuid().version() == QUuid::Random; });
    expectDistinct(draw("cover", "Set to random Data (10B)"),
                   [](const QVariant& value) { return value.toByteArray().size() == 10; });
}

TEST_F(UtilsMenus, AFailingRandomSourceLeavesTheData)
{
    // The failure is reported on standard output, so the capture has to begin before the item is
    // chosen.
    testing::internal::CaptureStdout();
    randomSourceFails = true;
    apply({fullBook}, "cover", "Set to random Data (10B)");
    // Cleared before the checks, so that nothing after this point runs on a failing source.
    randomSourceFails = false;

    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Problem generating random bytes\n");
    // No partly filled or zeroed bytes may be stored in place of random ones.
    EXPECT_FALSE(store.context()->hasChanges());
}

TEST_F(UtilsMenus, OpenWritesAFileAndLeavesTheValuesWhenItCannotBeRead)
{
    apply(books, "cover", "Open…");
    cancelFileDialog();
    EXPECT_FALSE(store.context()->hasChanges());

    // The first opens and then fails to be read, even for root. Opening the second would never return.
    const auto pipe = store.folder().path("pipe");
    ASSERT_EQ(mkfifo(qPrintable(pipe), 0600), 0);
    for (const auto& path : {QString("/proc/self/mem"), pipe}) {
        apply(books, "cover", "Open…");
        chooseFile(path);
        // The alert has to exist before its message is read.
        ASSERT_TRUE(openAlert());
        EXPECT_FALSE(openAlert()->alert().message.isEmpty());
        answerAlert("OK");
        EXPECT_FALSE(store.context()->hasChanges());
    }

    // The explicit length of 5 keeps the zero byte and what follows it. The line ending must
    // arrive unconverted, and an empty file must give empty data rather than nil.
    for (const auto& contents : {QByteArray("a\0b\r\n", 5), QByteArray("")}) {
        apply(books, "cover", "Open…");
        chooseFile(store.folder().write("cover.bin", contents).toLocalFile());
        EXPECT_THAT(valuesOf(books, "cover"), Each(Value(contents)));
    }
}

TEST_F(UtilsMenus, VisitIsOfferedForOneAddressAndShowsItPlainlyAndBriefly)
{
    // Qt menus take a single & as the mark of a shortcut letter, so this address shows whether the
    // title is escaped.
    fullBook->setValue(QUrl("https://example.org/?a=1&b=2"), "link");
    present({fullBook}, "link");
    EXPECT_THAT(menuTitles(), ElementsAre("Set to nil", "Set to example.com", "Visit https://example.org/?a=1&b=2"));
    dismissPopup();

    present(books, "link");
    // With two books selected, only the two fixed items remain and there is no Visit.
    EXPECT_EQ(menuTitles().size(), 2);
    dismissPopup();

    // The title is cut to fewer than 100 characters, while the stored address has more than 5,000.
    fullBook->setValue(QUrl("https://example.org/" + QString(5000, 'x')), "link");
    present({fullBook}, "link");
    EXPECT_TRUE(menuTitles().last().startsWith("Visit https://example.org/xxx"));
    EXPECT_LT(menuTitles().last().size(), 100);
    dismissPopup();
}

TEST_F(UtilsMenus, VisitOpensTheWholeAddressOnlyWhenChosen)
{
    // Without Q_OBJECT of our own, Qt's text browser lends the slot that takes a URL.
    struct Browser : QTextBrowser {
        QList<QUrl> visited;
        void doSetSource(const QUrl& url, QTextDocument::ResourceType) override { visited.append(url); }
    } browser;
    // Sends https links to the object above, so that the test records them instead of starting a
    // browser.
    QDesktopServices::setUrlHandler("https", &browser, "setSource");
    // Too long for the menu, so the check below tells the whole address from the shortened title.
    const QUrl url("https://example.org/" + QString(500, 'x'));
    fullBook->setValue(url, "link");

    present({fullBook}, "link");
    EXPECT_TRUE(browser.visited.isEmpty());
    // Chosen by position, since the exact shortened title is not known here.
    chooseMenuItem(menuTitles().last());
    EXPECT_THAT(browser.visited, ElementsAre(url));
    // Gives https links back to the desktop for whatever runs next.
    QDesktopServices::unsetUrlHandler("https");
}

TEST_F(UtilsMenus, BreakingKeepsTheRelatedObjectsAndDeletingDoesNot)
{
    // This book has neither chapters nor a publisher, so there is nothing to delete and no change
    // may be recorded.
    for (const auto* key : {"chapters", "publisher"})
        apply({bareBook}, key, "Delete Objects");
    EXPECT_FALSE(store.context()->hasChanges());

    // Held on to before the relationship is broken, as it can no longer be reached through the
    // book afterwards.
    const auto author = relatedObject(fullBook, "author");
    apply({fullBook}, "author", "Break Relationship");
    EXPECT_FALSE(relatedObject(fullBook, "author"));
    EXPECT_FALSE(author->isDeleted());

    const auto otherBook = store.book("Winter Orchard");
    apply({otherBook}, "chapters", "Break Relationship");
    EXPECT_TRUE(relatedObjects(otherBook, "chapters").isEmpty());
    // The total is still 5, so the chapters were detached and not deleted.
    EXPECT_EQ(store.fetchAll("Chapter").size(), 5);

    apply({fullBook}, "chapters", "Delete Objects");
    // Three of the five go with this book. The chapters detached above are no longer related to a
    // book and are not affected.
    EXPECT_EQ(store.fetchAll("Chapter").size(), 2);
    // Both books had the same author, so the object kept above is deleted through the second book.
    apply({otherBook}, "author", "Delete Objects");
    EXPECT_TRUE(author->isDeleted());
}

} // namespace
