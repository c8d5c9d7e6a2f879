// Stores and models as real applications leave them, opened through the program's own stack: each edit is saved,
// and the reopened store must hold what the context held.

#include "UntidyStore.h"

using Persistence::Value;

// The three relationships do not pair up: painter leads to Painter.portrait, but going back from
// there leads to Picture.portrait. The objects start without links, so those in the test come from
// its own assignments.
class InversesThatDisagree : public UntidyStore {
protected:
    // Picture.painter names Painter.portrait as its inverse, which names Picture.portrait instead.
    InversesThatDisagree()
    {
        makeStore(R"(
            <entity name="Painter">
                <attribute name="name" optional="YES" attributeType="String"/>
                <relationship name="portrait" optional="YES" maxCount="1" destinationEntity="Picture" inverseName="portrait"/>
            </entity>
            <entity name="Picture">
                <attribute name="name" optional="YES" attributeType="String"/>
                <relationship name="painter" optional="YES" maxCount="1" destinationEntity="Painter" inverseName="portrait"/>
                <relationship name="portrait" optional="YES" maxCount="1" destinationEntity="Painter" inverseName="portrait"/>
            </entity>)",
                  {{"Painter", {"Ada", "Bo"}}, {"Picture", {"x", "y", "z"}}});
    }
};

// Walks one painter, Ada, from picture x to y to z and back to nothing, and saves at several
// points to see that the columns in the file agree with the context.
TEST_F(InversesThatDisagree, EachKeepsTheInverseItNamesAndTheStoreFollows)
{
    open();
    const auto* painter = stack->model()->entityNamed("Picture")->relationshipsByName().at("painter");
    EXPECT_EQ(painter->inverseRelationship()->name(), "portrait");
    // The entity is compared because "portrait" is a name on both sides: the way back from
    // Painter.portrait must end on Picture, not on Painter.
    EXPECT_EQ(painter->inverseRelationship()->inverseRelationship()->entity()->name(), "Picture");

    // The end that a one-sided relationship names follows it, and takes its own inverse along.
    object("Picture", "x")->setValue(object("Painter", "Ada"), "painter");
    // Setting x.painter to Ada sets Ada.portrait to x, and that in turn sets x.portrait to Ada, so
    // one assignment fills three columns.
    EXPECT_EQ(nameAt("Painter", "Ada", "portrait"), "x");
    EXPECT_EQ(nameAt("Picture", "x", "portrait"), "Ada");
    saveReopenAndCompare();

    // Taking the painter for another picture lets the first one go at every end.
    object("Picture", "y")->setValue(object("Painter", "Ada"), "painter");
    EXPECT_EQ(nameAt("Picture", "x", "painter"), "");
    EXPECT_EQ(nameAt("Picture", "x", "portrait"), "");
    // Ada.portrait holds one picture, so y replaces x there, and x loses its painter as well as
    // its portrait.
    EXPECT_EQ(nameAt("Painter", "Ada", "portrait"), "y");
    saveReopenAndCompare();

    // A link that leans on the painter's portrait goes when the portrait leads elsewhere, by either side.
    object("Picture", "z")->setValue(object("Painter", "Ada"), "portrait");
    EXPECT_EQ(nameAt("Picture", "y", "painter"), "");
    EXPECT_EQ(nameAt("Picture", "y", "portrait"), "");
    object("Picture", "z")->setValue(object("Painter", "Ada"), "painter");
    // Clearing the painter's end must clear both columns of z, its true inverse and the painter
    // link that merely names it.
    object("Painter", "Ada")->setValue(Value(), "portrait");
    EXPECT_EQ(nameAt("Picture", "z", "painter"), "");
    EXPECT_EQ(nameAt("Picture", "z", "portrait"), "");
    saveReopenAndCompare();

    object("Picture", "x")->setValue(object("Painter", "Bo"), "painter");
    // x.painter is set to Bo just before, so the delete has a one-sided link to clear; otherwise
    // the column would keep the key of a row that is gone.
    stack->context()->deleteObject(object("Painter", "Bo"));
    EXPECT_EQ(nameAt("Picture", "x", "painter"), "");
    saveReopenAndCompare();
    // Read from the file with SQL, past the stack. The three pictures have no painter left, and
    // Ada is the one painter, since Bo's row was deleted.
    EXPECT_EQ(pairs("ZPICTURE", "ZPAINTER", "ZPAINTER"), (Rows{{"x", {}}, {"y", {}}, {"z", {}}}));
    EXPECT_EQ(pairs("ZPAINTER", "ZPORTRAIT", "ZPICTURE"), (Rows{{"Ada", {}}}));
}

// Links that the file holds in one of two columns, which are written with SQL because an
// assignment through the stack would fill both sides.
class OneToOneOnOneSide : public UntidyStore {
protected:
    // Every message names its attachment, and no attachment names its message.
    OneToOneOnOneSide()
    {
        makeStore(R"(
            <entity name="Message">
                <attribute name="name" optional="YES" attributeType="String"/>
                <relationship name="attachment" optional="YES" maxCount="1" destinationEntity="Attachment" inverseName="message"/>
            </entity>
            <entity name="Attachment">
                <attribute name="name" optional="YES" attributeType="String"/>
                <relationship name="message" optional="YES" maxCount="1" destinationEntity="Message" inverseName="attachment"/>
            </entity>)",
                  {{"Message", {"m1", "m2", "m3", "m4"}}, {"Attachment", {"a1", "a2", "a3"}}});
        // The number in the name picks the partner: m1 gets a1, m2 gets a2 and m3 gets a3. For m4
        // the subquery looks for a4, finds no row and gives null, so m4 starts without an
        // attachment.
        store->sql("UPDATE ZMESSAGE SET ZATTACHMENT = (SELECT Z_PK FROM ZATTACHMENT WHERE ZNAME = 'a' || "
                   "substr(ZMESSAGE.ZNAME, 2)); UPDATE ZATTACHMENT SET ZMESSAGE = NULL");
    }
};

// Each step starts from an end that cannot tell by its own value who holds it, so the holder has
// to be found through the other column.
TEST_F(OneToOneOnOneSide, DeletingOrAssigningBreaksTheLinkThatTheOtherColumnHolds)
{
    open();
    EXPECT_EQ(nameAt("Message", "m1", "attachment"), "a1");
    // The empty side is shown as the file has it; opening does not fill it in from the message.
    EXPECT_EQ(nameAt("Attachment", "a1", "message"), "");

    // a1 names no message, yet m1 must lose it.
    stack->context()->deleteObject(object("Attachment", "a1"));
    EXPECT_EQ(nameAt("Message", "m1", "attachment"), "");
    // a2 is still held by m2, which a2.message does not say. Giving it to m4 takes it from m2.
    object("Message", "m4")->setValue(object("Attachment", "a2"), "attachment");
    EXPECT_EQ(nameAt("Message", "m2", "attachment"), "");
    // Assigned from the attachment's side: m1, free since a1 was deleted, now gets a3, and m3
    // loses it.
    object("Attachment", "a3")->setValue(object("Message", "m1"), "message");
    EXPECT_EQ(nameAt("Message", "m3", "attachment"), "");
    saveReopenAndCompare();

    EXPECT_EQ(pairs("ZMESSAGE", "ZATTACHMENT", "ZATTACHMENT"),
              (Rows{{"m1", "a3"}, {"m2", {}}, {"m3", {}}, {"m4", "a2"}}));
    // The links made through the stack stand in both columns, unlike those that the fixture wrote:
    // a2 with m4, and a3 with m1.
    EXPECT_EQ(pairs("ZATTACHMENT", "ZMESSAGE", "ZMESSAGE"), (Rows{{"a2", "m4"}, {"a3", "m1"}}));
}

// Here a2 has two claimants, m1 by its own column and m2 by the message's column, and the new
// owner m4 must replace both.
TEST_F(OneToOneOnOneSide, AnOwnerThatClaimsWhatAnotherHoldsLetsGoToo)
{
    // a2 names m1 as its message, while m2 names a2 as its attachment.
    store->sql("UPDATE ZATTACHMENT SET ZMESSAGE = (SELECT Z_PK FROM ZMESSAGE WHERE ZNAME = 'm1') WHERE ZNAME = 'a2'");
    // The SQL has to run before this, so that the stack reads the contradictory rows from the
    // file.
    open();
    object("Message", "m4")->setValue(object("Attachment", "a2"), "attachment");
    // m1 keeps a1, because its own attachment was never a2; just the claim in a2.message is
    // overwritten.
    EXPECT_EQ(nameAt("Message", "m1", "attachment"), "a1");
    EXPECT_EQ(nameAt("Message", "m2", "attachment"), "");
    saveReopenAndCompare();
    EXPECT_EQ(pairs("ZMESSAGE", "ZATTACHMENT", "ZATTACHMENT"),
              (Rows{{"m1", "a1"}, {"m2", {}}, {"m3", "a3"}, {"m4", "a2"}}));
}

/// A full-text index of the messages, which the application's triggers keep in step.
struct TextIndex {
    // Becomes the end of the test's name, so it must consist of characters that GoogleTest allows
    // there.
    const char* name;
    // One statement without a semicolon at its end, as the constructor adds it; the table must be
    // called ZTEXTINDEX, which matches() reads.
    QString table;
    // Several statements, with no semicolon after the last one.
    QString triggers;
};

class StoreWithTextIndex : public UntidyStore, public testing::WithParamInterface<TextIndex> {
protected:
    // GoogleTest sets the parameter before it builds the fixture, so GetParam() can be used here.
    StoreWithTextIndex()
    {
        makeStore(R"(
            <entity name="Message">
                <attribute name="name" optional="YES" attributeType="String"/>
                <attribute name="text" optional="YES" attributeType="String"/>
            </entity>)",
                  {{"Message", {"m1", "m2"}}});
        // The order matters. The texts are written before the triggers exist, since an update
        // trigger would remove index entries that were never made. An index with external content
        // does not fill itself from existing rows, so the last statement adds them.
        store->sql("UPDATE ZMESSAGE SET ZTEXT = 'hello from ' || ZNAME; " + GetParam().table + "; "
                   + GetParam().triggers + "; INSERT INTO ZTEXTINDEX (rowid, ZTEXT) SELECT Z_PK, ZTEXT FROM ZMESSAGE");
    }

    Rows matches(const QString& words) const
    {
        // The hidden column named like the table searches the whole index. The inner join drops
        // entries whose message is gone, so leftovers of that kind would not show here.
        return store->sql("SELECT m.ZNAME FROM ZTEXTINDEX i JOIN ZMESSAGE m ON m.Z_PK = i.rowid WHERE ZTEXTINDEX "
                          "MATCH '"
                          + words + "' ORDER BY 1");
    }
};

TEST_P(StoreWithTextIndex, ItsMessagesCanBeEditedAndTheIndexFollows)
{
    open();
    // The name is set at once because object() finds the new message by it in the next line,
    // before any save.
    stack->context()->insertObject(stack->model()->entityNamed("Message"))->setValue("m3", "name");
    object("Message", "m3")->setValue("goodbye from m3", "text");
    object("Message", "m1")->setValue("goodbye from m1", "text");
    stack->context()->deleteObject(object("Message", "m2"));
    saveReopenAndCompare();

    // The insert, the update and the delete each had to fire their triggers: m3 was added, m1 lost
    // its "hello" text, and m2 left the index.
    EXPECT_EQ(matches("goodbye"), (Rows{{"m1"}, {"m3"}}));
    EXPECT_EQ(matches("hello"), Rows{});
    // SQLite takes this insert as a command to check the index, not as a row, and reports an error
    // if the check fails.
    EXPECT_NO_THROW(store->sql("INSERT INTO ZTEXTINDEX (ZTEXTINDEX) VALUES ('integrity-check')"));
}

// The two modules need different triggers. FTS4 reads the old text from ZMESSAGE when an entry is
// deleted, so its delete must run before the row changes. FTS5 is given the old text in the
// 'delete' command, so its triggers can run afterwards. In both, the entry's rowid is the
// message's Z_PK, on which matches() joins.
INSTANTIATE_TEST_SUITE_P(
    Modules, StoreWithTextIndex,
    testing::Values(
        TextIndex{"fts4", "CREATE VIRTUAL TABLE ZTEXTINDEX USING fts4(content='ZMESSAGE', ZTEXT)",
                  "CREATE TRIGGER ZTEXTINDEX_BU BEFORE UPDATE ON ZMESSAGE BEGIN "
                  "DELETE FROM ZTEXTINDEX WHERE docid = old.Z_PK; END; "
                  "CREATE TRIGGER ZTEXTINDEX_BD BEFORE DELETE ON ZMESSAGE BEGIN "
                  "DELETE FROM ZTEXTINDEX WHERE docid = old.Z_PK; END; "
                  "CREATE TRIGGER ZTEXTINDEX_AU AFTER UPDATE ON ZMESSAGE BEGIN "
                  "INSERT INTO ZTEXTINDEX (docid, ZTEXT) VALUES (new.Z_PK, new.ZTEXT); END; "
                  "CREATE TRIGGER ZTEXTINDEX_AI AFTER INSERT ON ZMESSAGE BEGIN "
                  "INSERT INTO ZTEXTINDEX (docid, ZTEXT) VALUES (new.Z_PK, new.ZTEXT); END"},
        TextIndex{"fts5", "CREATE VIRTUAL TABLE ZTEXTINDEX USING fts5(ZTEXT, content='ZMESSAGE', content_rowid='Z_PK')",
                  "CREATE TRIGGER ZTEXTINDEX_AI AFTER INSERT ON ZMESSAGE BEGIN "
                  "INSERT INTO ZTEXTINDEX (rowid, ZTEXT) VALUES (new.Z_PK, new.ZTEXT); END; "
                  "CREATE TRIGGER ZTEXTINDEX_AD AFTER DELETE ON ZMESSAGE BEGIN "
                  "INSERT INTO ZTEXTINDEX (ZTEXTINDEX, rowid, ZTEXT) VALUES ('delete', old.Z_PK, old.ZTEXT); END; "
                  "CREATE TRIGGER ZTEXTINDEX_AU AFTER UPDATE ON ZMESSAGE BEGIN "
                  "INSERT INTO ZTEXTINDEX (ZTEXTINDEX, rowid, ZTEXT) VALUES ('delete', old.Z_PK, old.ZTEXT); "
                  "INSERT INTO ZTEXTINDEX (rowid, ZTEXT) VALUES (new.Z_PK, new.ZTEXT); END"}),
    [](const auto& info) { return std::string(info.param.name); });
