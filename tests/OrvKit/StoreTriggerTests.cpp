// Triggers of a store's own, of plain SQL, which change other rows than those that a save writes: after the save the
// context shows what the file holds, and says what the triggers did beyond what the model says they keep.

#include "UntidyStore.h"

namespace {

using Persistence::ContextNotification;
using Persistence::ObjectList;
using Persistence::SaveNotification;
using Persistence::Value;
using Testing::relatedObjects;
using Testing::turnEventLoop;
using testing::UnorderedElementsAre;

/// A person's count of visible faces is kept by the store's triggers, as its user info says.
const QString facesModel = R"xml(
    <entity name="Person">
        <attribute name="name" optional="YES" attributeType="String"/>
        <attribute name="faceCount" optional="YES" attributeType="Integer 64" defaultValueString="0">
            <userInfo><entry key="NSTriggerKey" value="(faces.hidden == NO)"/></userInfo>
        </attribute>
        <relationship name="faces" optional="YES" toMany="YES" destinationEntity="Face" inverseName="person"/>
    </entity>
    <entity name="Face">
        <attribute name="name" optional="YES" attributeType="String"/>
        <attribute name="hidden" optional="YES" attributeType="Boolean" defaultValueString="NO"/>
        <relationship name="person" optional="YES" maxCount="1" destinationEntity="Person" inverseName="faces"/>
    </entity>)xml";

// The %1 takes whatever may stand inside IN (...): row references such as OLD.ZPERSON, or a whole
// SELECT. A face without a person passes NULL, which matches no key, so no count is written for
// it. Faces whose ZHIDDEN is NULL are not counted, as NULL = 0 is not true.
const QString recount = "UPDATE ZPERSON SET ZFACECOUNT = (SELECT count(*) FROM ZFACE f WHERE f.ZPERSON = ZPERSON.Z_PK "
                        "AND f.ZHIDDEN = 0) WHERE Z_PK IN (%1);";

/// What one save told.
struct SaveReport {
    std::vector<QString> refreshed;
    QString triggerNote;
};

// Records what a save announces, for the fixtures below, each of which puts its own triggers into
// the store's file.
class StoreTriggers : public UntidyStore {
protected:
    // The report is filled while the context saves, by a subscription that lives only as long as
    // this call. It is declared after the report that its lambda writes to, so it goes first.
    SaveReport save()
    {
        SaveReport report;
        const auto subscription =
            stack->context()->didSaveObjects().subscribe([&](const SaveNotification& notification) {
                // Objects are told apart by name alone, so each refreshed object needs a string
                // under "name": the result of getIf is dereferenced without a check.
                for (const ObjectRef& object : notification.refreshedObjects)
                    report.refreshed.push_back(*object->value("name").getIf<QString>());
                // Names add up over notifications, whereas the note is replaced by each one.
                report.triggerNote = notification.triggerNote;
            });
        stack->context()->save();
        return report;
    }

    // The object stays unsaved until save() is called, which lets a test edit it further and have
    // one save write it all.
    ObjectRef insert(const QString& entity, const QString& name)
    {
        ObjectRef object = stack->context()->insertObject(stack->model()->entityNamed(entity));
        object->setValue(name, "name");
        return object;
    }
};

class TriggerKeptCounts : public StoreTriggers {
protected:
    TriggerKeptCounts()
    {
        // Rows come first and triggers later, so that linking all three faces to Ada fires
        // nothing. The counts are therefore still unset when the triggers are made, and the last
        // recount, over every person, brings them to 3 for Ada and 0 for Bo.
        makeStore(facesModel, {{"Person", {"Ada", "Bo"}}, {"Face", {"f1", "f2", "f3"}}});
        // An update recounts both OLD.ZPERSON and NEW.ZPERSON: a face that moves from Ada to Bo
        // lowers one count and raises the other. With NEW alone, Ada's would stay too high.
        store->sql("UPDATE ZFACE SET ZPERSON = (SELECT Z_PK FROM ZPERSON WHERE ZNAME = 'Ada'), ZHIDDEN = 0; "
                   "CREATE TRIGGER ZT_FACE_INSERT AFTER INSERT ON ZFACE BEGIN "
                   + recount.arg("NEW.ZPERSON")
                   + " END; "
                     "CREATE TRIGGER ZT_FACE_UPDATE AFTER UPDATE OF ZPERSON, ZHIDDEN ON ZFACE BEGIN "
                   + recount.arg("OLD.ZPERSON, NEW.ZPERSON")
                   + " END; "
                     "CREATE TRIGGER ZT_FACE_DELETE AFTER DELETE ON ZFACE BEGIN "
                   + recount.arg("OLD.ZPERSON") + " END; " + recount.arg("SELECT Z_PK FROM ZPERSON"));
    }

    std::vector<Value> counts() const
    {
        return {object("Person", "Ada")->value("faceCount"), object("Person", "Bo")->value("faceCount")};
    }
};

} // namespace

TEST_F(TriggerKeptCounts, AfterASaveTheObjectsShowWhatTheTriggersKeptAndNothingElseIsSaid)
{
    open();
    const ObjectRef ada = object("Person", "Ada");
    const ObjectRef bo = object("Person", "Bo");
    ASSERT_EQ(counts(), (std::vector<Value>{3, 0}));

    // A count typed by hand is saved, and then the triggers count again.
    ada->setValue(457394310, "faceCount");
    // Ada had f1, f2 and f3. With f1 moved and f2 hidden only f3 counts, which gives 1; Bo gets f1
    // and the new f4, which gives 2.
    object("Face", "f1")->setValue(bo, "person");
    object("Face", "f2")->setValue(true, "hidden");
    insert("Face", "f4")->setValue(bo, "person");
    const SaveReport report = save();

    EXPECT_THAT(report.refreshed, UnorderedElementsAre("Ada", "Bo"));
    // The triggers wrote to two rows, yet the note stays empty, because the model's user info
    // marks faceCount as kept by triggers.
    EXPECT_EQ(report.triggerNote, "");
    EXPECT_EQ(counts(), (std::vector<Value>{1, 2}));
    reopenAndCompare();

    stack->context()->deleteObject(object("Face", "f4"));
    // Deleting f4 recounts its own person only, so Bo falls from 2 to 1 and Ada is not refreshed.
    EXPECT_THAT(save().refreshed, UnorderedElementsAre("Bo"));
    EXPECT_EQ(counts(), (std::vector<Value>{1, 1}));
    reopenAndCompare();
}

class HostileTriggers : public StoreTriggers {
protected:
    // When a new object takes a key, four others are retitled and two are deleted, one of which has no object here.
    HostileTriggers()
    {
        makeStore(facesModel, {{"Face", {"f1", "f2", "f3", "f4", "f5", "f6", "f8"}}});
        // Inserting an object raises Z_MAX, so the trigger fires within the save itself. A second
        // firing would change nothing more: "f1 retitled" is no longer in the list of names, and
        // f5 and f8 are gone.
        store->sql("CREATE TRIGGER ZT_KEYS AFTER UPDATE OF Z_MAX ON Z_PRIMARYKEY BEGIN "
                   "UPDATE ZFACE SET ZNAME = ZNAME || ' retitled' WHERE ZNAME IN ('f1', 'f2', 'f3', 'f4'); "
                   "DELETE FROM ZFACE WHERE ZNAME IN ('f5', 'f8'); END");
    }
};

TEST_F(HostileTriggers, ASaveSaysWhatTheyChangedAndTheContextFollowsTheFile)
{
    open();
    const ObjectRef f1 = object("Face", "f1");
    const ObjectRef f5 = object("Face", "f5");
    // Neither f6 nor f7 is named by the trigger. They are the save's own changes and must stay out
    // of the numbers in the note.
    object("Face", "f6")->setValue("f6 edited", "name");
    insert("Face", "f7");
    const SaveReport report = save();
    std::vector<ObjectList> deletions;
    // Subscribing after the save leaves out what was announced during it. The deletions are
    // expected later, in a single notification once the event loop has turned.
    const auto changes = stack->context()->didChangeObjects().subscribe(
        [&](const ContextNotification& notification) { deletions.push_back(notification.deletedObjects); });

    EXPECT_EQ(report.triggerNote, "The store's triggers also changed 4 objects and deleted 2.");
    EXPECT_THAT(report.refreshed, testing::Contains("f1 retitled"));
    EXPECT_EQ(f1->value("name"), Value("f1 retitled"));
    turnEventLoop();
    ASSERT_EQ(deletions.size(), 1);
    // Both f5 and f8 are counted, although the test took hold of f5 only.
    ASSERT_EQ(deletions[0].size(), 2);
    EXPECT_TRUE(deletions[0].contains(f5));
    reopenAndCompare();
}

class LinkingTrigger : public StoreTriggers {
protected:
    // Every new photo is tagged "new".
    LinkingTrigger()
    {
        makeStore(R"(
            <entity name="Photo">
                <attribute name="name" optional="YES" attributeType="String"/>
                <relationship name="tags" optional="YES" toMany="YES" destinationEntity="Tag" inverseName="photos"/>
            </entity>
            <entity name="Tag">
                <attribute name="name" optional="YES" attributeType="String"/>
                <relationship name="photos" optional="YES" toMany="YES" destinationEntity="Photo" inverseName="tags"/>
            </entity>)",
                  {{"Tag", {"new", "old"}}});
        // The tag is looked up by name when a photo is inserted. "old" never matches, so it stays
        // without photos.
        store->sql("CREATE TRIGGER ZT_TAG AFTER INSERT ON ZPHOTO BEGIN INSERT INTO Z_1TAGS (Z_1PHOTOS, Z_2TAGS) "
                   "SELECT NEW.Z_PK, Z_PK FROM ZTAG WHERE ZNAME = 'new'; END");
    }
};

TEST_F(LinkingTrigger, BothEndsOfALinkThatItMakesAreFollowed)
{
    open();
    const ObjectRef tag = object("Tag", "new");
    // Reading the photos before the save gives the context an empty relationship to hold on to,
    // which the save must then replace.
    ASSERT_EQ(relatedObjects(tag, "photos").size(), 0);
    const ObjectRef photo = insert("Photo", "p1");
    const SaveReport report = save();

    EXPECT_THAT(report.refreshed, UnorderedElementsAre("new", "p1"));
    // Two objects are refreshed but one is counted: p1 was written by the save itself, so only the
    // tag was changed by the trigger alone.
    EXPECT_EQ(report.triggerNote, "The store's triggers also changed 1 object.");
    EXPECT_THAT(relatedObjects(tag, "photos"), testing::ElementsAre(photo));
    reopenAndCompare();
}

TEST_F(HostileTriggers, WhenTheyChangeMoreThanCanBeFollowedAllObjectsAreReadAgain)
{
    // A million faces are added, and one more is changed.
    store->sql("DROP TRIGGER ZT_KEYS; CREATE TRIGGER ZT_FLOOD AFTER UPDATE OF Z_MAX ON Z_PRIMARYKEY BEGIN "
               "INSERT INTO ZFACE (Z_PK, Z_ENT, Z_OPT, ZNAME) SELECT 100000 + i, NEW.Z_ENT, 1, 'flood' FROM (WITH "
               "RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) SELECT i FROM n); "
               "UPDATE ZFACE SET ZNAME = 'f1 flooded' WHERE ZNAME = 'f1'; END");
    // The flood takes the keys 100001 to 1100000, far above those of the few stored faces. With
    // the change to f1 it touches 1000001 rows, one more than the million named in the note.
    open();
    const ObjectRef f1 = object("Face", "f1");
    insert("Face", "f7");

    EXPECT_EQ(save().triggerNote,
              "The store's triggers also changed more than a million objects, so all were read again.");
    // f1 was in hand before the save, so this shows that objects already held are read again too.
    EXPECT_EQ(f1->value("name"), Value("f1 flooded"));
}
