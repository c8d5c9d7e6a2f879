/*
 * Lets a second program change the SQLite file while a window shows it, then checks what a save
 * refuses, what a reload merges and what ends up in the rows. The usual path is an edit in the
 * window, a statement from the other program, a refused save with an alert, a reload and a save
 * that succeeds. Conflicts are provoked by raising Z_OPT, the version counter of a row, or by
 * deleting the row. One fixture holds two authors and the other 2,000, where a value is set for
 * all at once. The last test goes through stores that cannot be opened and the reason given for
 * each.
 */
#include "Shell.h"

#include <Persistence/model/StoreMetadata.h>
#include <support/base/OtherProgram.h>
#include <support/base/SqlConnection.h>

namespace Testing {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

/// An author's columns are name, nickname and books; a book's title and author. An author with books cannot be
/// deleted.
constexpr const char* guardedLibrary = R"(
<entity name="Author">
    <attribute name="name" attributeType="String" defaultValueString="New" maxValueString="12"/>
    <attribute name="nickname" optional="YES" attributeType="String"/>
    <relationship name="books" optional="YES" toMany="YES" deletionRule="Deny" destinationEntity="Book"
                  inverseName="author"/>
</entity>
<entity name="Book">
    <attribute name="title" optional="YES" attributeType="String"/>
    <relationship name="author" optional="YES" deletionRule="Nullify" destinationEntity="Author" inverseName="books"/>
</entity>)";

/// Another program changes the store while the window shows it.
class Conflicts : public Shell {
protected:
    Conflicts()
        : Shell(guardedLibrary)
    {}

    // Runs the statements on the library's file, past the context of the window, and returns the
    // rows as JSON text, one array for each row.
    QString otherProgram(const QString& statements) const { return OtherProgram::run(library.storePath(), statements); }

    void reload()
    {
        clickButton(window.window(), "Action");
        chooseMenuItem("Reload");
    }

    // Members are initialized after the base class, so the library and the application are ready
    // by the time the window opens.
    RodorizWC& window = openLibrary();
};

TEST_F(Conflicts, AfterReloadTheRefusedSaveWritesTheEditsAndKeepsAllElseOfTheOtherProgram)
{
    renameFirstAuthor(window, "Anne");
    enterCellText(table(window), 1, 0, "Bobby");
    // Raising Z_OPT is what marks a row as changed. Author 1 now differs on both sides: the name
    // was edited here and there, the nickname only there. Author 2 was edited only here.
    otherProgram("UPDATE ZAUTHOR SET ZNAME = 'Ann Lee', ZNICKNAME = 'Annie', Z_OPT = Z_OPT + 1 WHERE Z_PK = 1;"
                 "UPDATE ZBOOK SET ZAUTHOR = 2, Z_OPT = Z_OPT + 1 WHERE ZTITLE = 'Two'");

    // A refused save must not adopt the new row version, or a second attempt would overwrite the
    // other program's changes. The same alert is therefore expected twice.
    for (int attempt = 0; attempt < 2; ++attempt) {
        app->saveContext(window);
        EXPECT_THAT(alertText().toStdString(),
                    AllOf(HasSubstr("Author/p1: Another program has changed it"),
                          HasSubstr("Reload to keep your edits and take everything else from the file")));
        answerAlert("OK");
    }

    reload();
    // The edits typed here win over "Ann Lee", while the nickname "Annie" and the new author of
    // book "Two" come from the file.
    EXPECT_THAT(column(window, 0), ElementsAre("Anne", "Bobby"));
    EXPECT_THAT(column(window, 1), ElementsAre("Annie", "nil"));
    EXPECT_THAT(column(window, 2), ElementsAre("1 object", "1 object"));
    app->saveContext(window);
    EXPECT_EQ(openAlert(), nullptr) << alertText().toStdString();
    EXPECT_FALSE(window.rodorizVC().hasUnsavedChanges());
    EXPECT_EQ(otherProgram("SELECT ZNAME, ZNICKNAME FROM ZAUTHOR ORDER BY Z_PK"),
              R"([["Anne", "Annie"], ["Bobby", null]])");
    EXPECT_EQ(otherProgram("SELECT ZTITLE, ZAUTHOR FROM ZBOOK ORDER BY Z_PK"), R"([["One", 1], ["Two", 2]])");
}

TEST_F(Conflicts, AfterReloadObjectsThatAreGoneAreDeletedHereAndTheSaveSucceeds)
{
    renameFirstAuthor(window, "Anne");
    enterCellText(table(window), 1, 0, "Bobby");
    // The books let go of their authors first, so that no row refers to the author deleted next.
    // Author 2 also has an unsaved edit here, "Bobby", which is lost with it after the reload.
    otherProgram("UPDATE ZBOOK SET ZAUTHOR = NULL; DELETE FROM ZAUTHOR WHERE Z_PK = 2");

    app->saveContext(window);
    EXPECT_THAT(alertText().toStdString(), HasSubstr("Author/p2: Another program has deleted it"));
    answerAlert("OK");

    reload();
    EXPECT_THAT(column(window, 0), ElementsAre("Anne"));
    app->saveContext(window);
    EXPECT_EQ(openAlert(), nullptr) << alertText().toStdString();
    EXPECT_THAT(storedNames(), ElementsAre("Anne"));
}

TEST_F(Conflicts, AnEditOfAnObjectWhoseRowIsGoneIsRefusedAtOnce)
{
    // The recursion yields 3 to 500, which is 498 rows; with Ann and Bob that makes 500. The
    // entity number is looked up in Z_PRIMARYKEY, and Z_MAX is raised there so that a key given
    // out later does not collide with these.
    otherProgram("WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < 500)"
                 "    INSERT INTO ZAUTHOR (Z_PK, Z_ENT, Z_OPT, ZNAME)"
                 "    SELECT i, Z_ENT, 1, printf('Zoe %03d', i) FROM n, Z_PRIMARYKEY WHERE Z_NAME = 'Author';"
                 "UPDATE Z_PRIMARYKEY SET Z_MAX = 500 WHERE Z_NAME = 'Author'");
    reload();
    ASSERT_EQ(table(window)->numberOfRows(), 500);
    // The rows far below have not been read yet.
    otherProgram("DELETE FROM ZAUTHOR WHERE Z_PK = 500");

    // Row 499 counts from zero and is the author with key 500. Editing it is what first reads the
    // row and finds it gone, so the alert comes without any save.
    enterCellText(table(window), 499, 0, "Zed");
    turnEventLoop();
    EXPECT_THAT(alertText().toStdString(), AllOf(HasSubstr("Your change could not be made"),
                                                 HasSubstr("Author/p500: Another program has deleted it")));
    answerAlert("OK");
    EXPECT_EQ(table(window)->numberOfRows(), 499);
    EXPECT_FALSE(column(window, 0).contains("Zed"));
    // The refused edit leaves nothing pending, and the save that follows has no conflict to
    // report.
    EXPECT_FALSE(window.rodorizVC().hasUnsavedChanges());
    app->saveContext(window);
    EXPECT_EQ(openAlert(), nullptr) << alertText().toStdString();
}

// Covers a deletion stopped by the model itself. Ann still has books and the rule on them is Deny,
// so both authors stay and no change is left waiting.
TEST_F(Conflicts, ADeleteThatADenyRuleForbidsIsRefusedAndDeletesNothing)
{
    clickCell(table(window), 0, 0);
    window.deleteObjects();
    turnEventLoop();
    EXPECT_THAT(alertText().toStdString(),
                HasSubstr("Author/p1: “books” must be empty before the object can be deleted."));
    answerAlert("OK");
    EXPECT_THAT(column(window, 0), ElementsAre("Ann", "Bob"));
    EXPECT_FALSE(window.rodorizVC().hasUnsavedChanges());

    // Bob's row changes in the file, but only Ann is edited here. The save must touch her row
    // alone: it meets no conflict and leaves "Bo" in place.
    otherProgram("UPDATE ZAUTHOR SET ZNICKNAME = 'Bo', Z_OPT = Z_OPT + 1 WHERE Z_PK = 2");
    renameFirstAuthor(window, "Anne");
    app->saveContext(window);
    EXPECT_EQ(openAlert(), nullptr) << alertText().toStdString();
    EXPECT_EQ(otherProgram("SELECT ZNAME, ZNICKNAME FROM ZAUTHOR ORDER BY Z_PK"), R"([["Anne", null], ["Bob", "Bo"]])");
}

constexpr const char* countedLibrary = R"(
<entity name="Author">
    <attribute name="name" optional="YES" attributeType="String"/>
    <attribute name="note" optional="YES" attributeType="String"/>
    <attribute name="count" optional="YES" attributeType="Integer 32"/>
    <relationship name="books" optional="YES" toMany="YES" deletionRule="Nullify" destinationEntity="Book"
                  inverseName="author"/>
</entity>
<entity name="Book">
    <attribute name="title" optional="YES" attributeType="String"/>
    <relationship name="author" optional="YES" deletionRule="Nullify" destinationEntity="Author" inverseName="books"/>
</entity>)";

/// Another program changes a store of 2,000 authors, enough for a value typed for all to be set by their IDs.
class ConflictsInManyRows : public Shell {
protected:
    static constexpr int count = 2000;

    // The body runs after the window member has opened, so reload() can use it. The authors with
    // keys 3 to 2000 are inserted behind its back, and the reload makes them appear.
    ConflictsInManyRows()
        : Shell(countedLibrary)
    {
        otherProgram(QString("WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                             "    INSERT INTO ZAUTHOR (Z_PK, Z_ENT, Z_OPT, ZNAME)"
                             "    SELECT i, Z_ENT, 1, printf('Zoe %04d', i) FROM n, Z_PRIMARYKEY"
                             "    WHERE Z_NAME = 'Author';"
                             "UPDATE Z_PRIMARYKEY SET Z_MAX = %1 WHERE Z_NAME = 'Author'")
                         .arg(count));
        reload();
    }

    void reload()
    {
        clickButton(window.window(), "Action");
        chooseMenuItem("Reload");
    }

    QString otherProgram(const QString& statements) const { return OtherProgram::run(library.storePath(), statements); }
    QWidget* inspector() { return window.rodorizVC().editorVC().inspectorVC().view(); }

    // The click gives the table the keyboard focus, so that the shortcut selects its rows. The
    // count is checked at once, because a partial selection would make the later checks
    // meaningless.
    void selectAll()
    {
        clickCell(table(window), 0, 0);
        press(Qt::Key_A, Qt::ControlModifier);
        turnEventLoop();
        ASSERT_EQ(table(window)->selectedRowIndexes().count(), count);
    }

    // Types into the inspector, which applies the value to every selected author.
    void typeCount(const QString& text)
    {
        enterText(findByAccessibleName<Loom::TextField>(inspector(), "count"), text);
        turnEventLoop();
    }

    RodorizWC& window = openLibrary();
};

TEST_F(ConflictsInManyRows, ARowReadBeforeAnotherProgramChangedItIsNotWrittenOverUnseen)
{
    // Ann, Bob, then the others in the order of their keys.
    const int row = 1056;
    const auto columns = table(window)->tableColumns();
    // Finds a column by its title, so the test does not depend on their order. An unknown title
    // would give the number of columns, which is past the last one.
    const auto columnOf = [&](const QString& title) {
        return int(std::ranges::find(columns, title, &Loom::TableColumn::title) - columns.begin());
    };
    // Scrolls the row into view and lets the event loop run before its name and note are read from
    // the cells.
    const auto showRow = [&] {
        table(window)->scrollRowToVisible(row);
        turnEventLoop();
        return table(window)->cellText({row, columnOf("name")}) + ": "
               + table(window)->cellText({row, columnOf("note")});
    };
    // The rows below those on screen are read ahead.
    table(window)->scrollRowToVisible(row - 40);
    turnEventLoop();
    table(window)->scrollRowToVisible(0);
    selectAll();
    otherProgram("UPDATE ZAUTHOR SET ZNOTE = 'changed by the application', Z_OPT = Z_OPT + 1 WHERE Z_PK = 1057");
    // The value goes to all 2,000 authors, including the one that has just changed in the file.
    // Setting it must not hide that the row held here is out of date.
    typeCount("42");
    clickCell(table(window), 0, 0);
    // The table shows the row as it was read, before the other program changed it.
    EXPECT_EQ(showRow(), "Zoe 1057: nil");
    enterCellText(table(window), row, columnOf("note"), "typed by the user");
    turnEventLoop();

    app->saveContext(window);
    EXPECT_THAT(alertText().toStdString(), AllOf(HasSubstr("Author/p1057: Another program has changed it"),
                                                 HasSubstr("Reload to keep your edits")));
    answerAlert("OK");
    // Z_OPT was 1 when the row was inserted and was raised once by the other program. A 2 with no
    // count and the other program's note shows that the refused save wrote nothing to this row.
    EXPECT_EQ(otherProgram("SELECT Z_OPT, ZCOUNT, ZNOTE FROM ZAUTHOR WHERE Z_PK = 1057"),
              R"([[2, null, "changed by the application"]])");
}

TEST_F(ConflictsInManyRows, OneReloadLetsTheValueForAllThroughBeforeOrAfterARefusedSave)
{
    for (const bool isRefusedFirst : {true, false}) {
        SCOPED_TRACE(isRefusedFirst ? "after a refused save" : "before any save");
        selectAll();
        typeCount("42");
        // The other program changes the name and the user the count, so one reload can keep both:
        // 42 from here and the new name from the file.
        otherProgram("UPDATE ZAUTHOR SET ZNAME = 'Zoe by the application', Z_OPT = Z_OPT + 1 WHERE Z_PK = 1500");
        if (isRefusedFirst) {
            app->saveContext(window);
            EXPECT_THAT(alertText().toStdString(), AllOf(HasSubstr("Author/p1500: Another program has changed it"),
                                                         HasSubstr("Reload to keep your edits")));
            answerAlert("OK");
        }
        reload();
        app->saveContext(window);
        EXPECT_EQ(openAlert(), nullptr) << alertText().toStdString();
        EXPECT_FALSE(window.rodorizVC().hasUnsavedChanges());
        EXPECT_EQ(otherProgram("SELECT count(*) FROM ZAUTHOR WHERE ZCOUNT = 42"), QString("[[%1]]").arg(count));
        EXPECT_EQ(otherProgram("SELECT ZNAME FROM ZAUTHOR WHERE Z_PK = 1500"), R"([["Zoe by the application"]])");
        // Puts the rows back for the second pass, and the reload brings the window in line with
        // them. Otherwise the 42 left by the first pass would satisfy the count check without any
        // new save.
        otherProgram("UPDATE ZAUTHOR SET ZCOUNT = NULL; UPDATE ZAUTHOR SET ZNAME = 'Zoe 1500' WHERE Z_PK = 1500");
        reload();
    }
}

TEST_F(Conflicts, AProjectThatDoesNotOpenSaysWhy)
{
    const TestStore otherVersion(R"(<entity name="Car"/><entity name="Person"/>)");
    // Only one attribute of Book is renamed, from "title" to "isbn". Author stays the same, so the
    // message must name Book alone.
    const TestStore otherBook(
        QString(guardedLibrary).replace(R"(<attribute name="title")", R"(<attribute name="isbn")"));
    const QString missingTable = library.folder().path("MissingTable.sqlite");
    // Copies the whole store into a new file, metadata included. The copy still matches the model
    // by its metadata, so the missing table is found only when the tables themselves are looked
    // at.
    library.sql("VACUUM INTO '" + missingTable + "'");
    OtherProgram::run(missingTable, "DROP TABLE ZBOOK");
    const QString locked = library.folder().path("Locked.sqlite");
    library.sql("VACUUM INTO '" + locked + "'");
    // The exclusive transaction lasts as long as this connection, which therefore has to live
    // until the loop below is done.
    SqlConnection lockHolder(locked);
    lockHolder.run("BEGIN EXCLUSIVE");
    // A store can list any number of entities that the model lacks.
    const QString crowded = library.folder().path("Crowded.sqlite");
    library.sql("VACUUM INTO '" + crowded + "'");
    auto metadata = Persistence::StoreMetadata::fromPropertyList(
        *library.sql("SELECT Z_PLIST FROM Z_METADATA").at(0).at(0).getIf<QByteArray>());
    // Adds 25 entities that the model lacks, numbered 00 to 24 with two digits so that they sort
    // in order. The message names the first 10 and counts the other 15.
    for (int index = 0; index < 25; ++index)
        metadata.entityVersionHashes[QString("Invented%1").arg(index, 2, 10, QChar('0'))] = QByteArray(32, 'x');
    OtherProgram::run(crowded, "UPDATE Z_METADATA SET Z_PLIST = x'" + metadata.toPropertyList().toHex() + "'");

    const std::pair<QUrl, const char*> cases[] = {
        {library.folder().write("Text.sqlite", QByteArray(4096, 'x')), "The file is not an SQLite database."},
        {otherVersion.storeUrl(), "The store was written for another version of the model: "},
        {otherBook.storeUrl(), "another version of the model: Book differs."},
        {QUrl::fromLocalFile(missingTable), "ZBOOK"},
        {QUrl::fromLocalFile(locked), "Another program holds a lock on the store."},
        {QUrl::fromLocalFile(crowded), "model: Invented00, Invented01, Invented02, Invented03, Invented04, Invented05, "
                                       "Invented06, Invented07, Invented08, Invented09 and 15 more differ."},
    };
    RodorizWC& picker = newWindow();
    for (const auto& [storeUrl, reason] : cases) {
        SCOPED_TRACE(reason);
        // The fixture has already made one project and opened it in its own window. Each case
        // points that same project at another store and opens it from the picker.
        app->store()->allProjects().front().setStoreUrl(storeUrl);
        app->store()->save();
        clickButton(picker.window(), "Open Project");
        // The alert need not be there as soon as the click returns, so it is waited for. Without
        // it the test ends here, since the next steps read and answer it.
        ASSERT_TRUE(eventually([] { return openAlert() != nullptr; }));
        EXPECT_THAT(alertText().toStdString(),
                    AllOf(HasSubstr("Unable to create Core Data Stack\nYour Orvel project is probably misconfigured"),
                          HasSubstr(reason)));
        answerAlert("Dismiss");
    }
}

} // namespace
} // namespace Testing
