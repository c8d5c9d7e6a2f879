// Stores and models as real applications leave them, opened through the program's own stack: each edit is saved,
// and the reopened store must hold what the context held.

#include <OrvKit/CoreDataStackProvider.h>
#include <OrvKit/FileBasedModel.h>
#include <OrvKit/XcodeModelCompiler.h>
#include <support/base/GraphSnapshot.h>
#include <support/base/TestStore.h>

#include <QCoreApplication>

#include <gmock/gmock.h>

using OrvKit::CoreDataStackProvider;
using OrvKit::defaultFileManager;
using OrvKit::FileBasedModel;
using OrvKit::ModelCompiler;
using OrvKit::ModelCompilerProvider;
using OrvKit::StackRef;
using OrvKit::XcodeModelCompiler;
using Persistence::ObjectRef;
using Persistence::Value;
using Testing::eventually;
using Testing::GraphDump;
using Testing::GraphSnapshot;
using Testing::SqlConnection;
using Testing::TestStore;
using Rows = SqlConnection::Rows;

namespace {

class CompilerDelegate final : public ModelCompilerProvider {
public:
    std::shared_ptr<ModelCompiler> modelCompiler() override
    {
        return std::make_shared<XcodeModelCompiler>(
            QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + "/orvel-momc"));
    }
};

/// A store made from a model source, then left untidy with SQL, as its application might have left it.
class UntidyStore : public testing::Test {
protected:
    void SetUp() override { qputenv("TMPDIR", store->folder().path().toLocal8Bit()); }
    void TearDown() override { qputenv("TMPDIR", temporaryPath.toLocal8Bit()); }

    /// Saved with the objects, which hold nothing but their names.
    void makeStore(const QString& modelSource, const std::map<QString, QStringList>& namesByEntity)
    {
        store = std::make_unique<TestStore>(modelSource);
        for (const auto& [entity, names] : namesByEntity) {
            for (const QString& name : names)
                store->insert(entity, {{"name", name}});
        }
        store->save();
    }

    /// Through the model compiler and the stack provider, as a project is opened.
    void open()
    {
        stack.reset();
        CompilerDelegate compiler;
        const auto model =
            std::make_shared<FileBasedModel>(defaultFileManager(), store->writeModelSource(), std::nullopt);
        model->setModelCompilerDelegate(&compiler);
        std::optional<StackRef> opened;
        CoreDataStackProvider(model, store->storeUrl()).provideCoreDataStack([&](StackRef made, const QString&) {
            opened = std::move(made);
        });
        ASSERT_TRUE(eventually([&] { return opened.has_value(); }));
        ASSERT_NE(*opened, nullptr);
        stack = *opened;
    }

    ObjectRef object(const QString& entity, const QString& name) const
    {
        const auto* description = stack->model()->entityNamed(entity);
        for (const ObjectRef& each : stack->context()->fetch({.entity = description})) {
            if (each->value("name") == Value(name))
                return each;
        }
        throw Keel::ExceptionError("No " + entity + " is named " + name + ".");
    }

    /// The name of the object at a to-one relationship, or nothing.
    QString nameAt(const QString& entity, const QString& name, const QString& relationship) const
    {
        const Value related = object(entity, name)->value(relationship);
        const ObjectRef* target = related.getIf<ObjectRef>();
        return target && *target ? *(*target)->value("name").getIf<QString>() : QString();
    }

    void saveReopenAndCompare()
    {
        const GraphSnapshot held(stack->context());
        stack->context()->save();
        const GraphDump expected = held.dump();
        open();
        EXPECT_EQ(GraphSnapshot(stack->context()).dump().firstDifferenceFrom(expected), std::nullopt);
    }

    /// Names of rows of a table, with the names of the rows that a column of theirs names.
    Rows pairs(const QString& table, const QString& column, const QString& otherTable) const
    {
        return store->sql(QString("SELECT t.ZNAME, o.ZNAME FROM %1 t LEFT JOIN %3 o ON o.Z_PK = t.%2 ORDER BY 1")
                              .arg(table, column, otherTable));
    }

    QString temporaryPath = QDir::tempPath();
    std::unique_ptr<TestStore> store;
    StackRef stack;
};

} // namespace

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

TEST_F(InversesThatDisagree, EachKeepsTheInverseItNamesAndTheStoreFollows)
{
    open();
    const auto* painter = stack->model()->entityNamed("Picture")->relationshipsByName().at("painter");
    EXPECT_EQ(painter->inverseRelationship()->name(), "portrait");
    EXPECT_EQ(painter->inverseRelationship()->inverseRelationship()->entity()->name(), "Picture");

    // The end that a one-sided relationship names follows it, and takes its own inverse along.
    object("Picture", "x")->setValue(object("Painter", "Ada"), "painter");
    EXPECT_EQ(nameAt("Painter", "Ada", "portrait"), "x");
    EXPECT_EQ(nameAt("Picture", "x", "portrait"), "Ada");
    saveReopenAndCompare();

    // Taking the painter for another picture lets the first one go at every end.
    object("Picture", "y")->setValue(object("Painter", "Ada"), "painter");
    EXPECT_EQ(nameAt("Picture", "x", "painter"), "");
    EXPECT_EQ(nameAt("Picture", "x", "portrait"), "");
    EXPECT_EQ(nameAt("Painter", "Ada", "portrait"), "y");
    saveReopenAndCompare();

    // A link that leans on the painter's portrait goes when the portrait leads elsewhere, by either side.
    object("Picture", "z")->setValue(object("Painter", "Ada"), "portrait");
    EXPECT_EQ(nameAt("Picture", "y", "painter"), "");
    EXPECT_EQ(nameAt("Picture", "y", "portrait"), "");
    object("Picture", "z")->setValue(object("Painter", "Ada"), "painter");
    object("Painter", "Ada")->setValue(Value(), "portrait");
    EXPECT_EQ(nameAt("Picture", "z", "painter"), "");
    EXPECT_EQ(nameAt("Picture", "z", "portrait"), "");
    saveReopenAndCompare();

    object("Picture", "x")->setValue(object("Painter", "Bo"), "painter");
    stack->context()->deleteObject(object("Painter", "Bo"));
    EXPECT_EQ(nameAt("Picture", "x", "painter"), "");
    saveReopenAndCompare();
    EXPECT_EQ(pairs("ZPICTURE", "ZPAINTER", "ZPAINTER"), (Rows{{"x", {}}, {"y", {}}, {"z", {}}}));
    EXPECT_EQ(pairs("ZPAINTER", "ZPORTRAIT", "ZPICTURE"), (Rows{{"Ada", {}}}));
}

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
        store->sql("UPDATE ZMESSAGE SET ZATTACHMENT = (SELECT Z_PK FROM ZATTACHMENT WHERE ZNAME = 'a' || "
                   "substr(ZMESSAGE.ZNAME, 2)); UPDATE ZATTACHMENT SET ZMESSAGE = NULL");
    }
};

TEST_F(OneToOneOnOneSide, DeletingOrAssigningBreaksTheLinkThatTheOtherColumnHolds)
{
    open();
    EXPECT_EQ(nameAt("Message", "m1", "attachment"), "a1");
    EXPECT_EQ(nameAt("Attachment", "a1", "message"), "");

    stack->context()->deleteObject(object("Attachment", "a1"));
    EXPECT_EQ(nameAt("Message", "m1", "attachment"), "");
    object("Message", "m4")->setValue(object("Attachment", "a2"), "attachment");
    EXPECT_EQ(nameAt("Message", "m2", "attachment"), "");
    object("Attachment", "a3")->setValue(object("Message", "m1"), "message");
    EXPECT_EQ(nameAt("Message", "m3", "attachment"), "");
    saveReopenAndCompare();

    EXPECT_EQ(pairs("ZMESSAGE", "ZATTACHMENT", "ZATTACHMENT"),
              (Rows{{"m1", "a3"}, {"m2", {}}, {"m3", {}}, {"m4", "a2"}}));
    EXPECT_EQ(pairs("ZATTACHMENT", "ZMESSAGE", "ZMESSAGE"), (Rows{{"a2", "m4"}, {"a3", "m1"}}));
}

TEST_F(OneToOneOnOneSide, AnOwnerThatClaimsWhatAnotherHoldsLetsGoToo)
{
    // a2 names m1 as its message, while m2 names a2 as its attachment.
    store->sql("UPDATE ZATTACHMENT SET ZMESSAGE = (SELECT Z_PK FROM ZMESSAGE WHERE ZNAME = 'm1') WHERE ZNAME = 'a2'");
    open();
    object("Message", "m4")->setValue(object("Attachment", "a2"), "attachment");
    EXPECT_EQ(nameAt("Message", "m1", "attachment"), "a1");
    EXPECT_EQ(nameAt("Message", "m2", "attachment"), "");
    saveReopenAndCompare();
    EXPECT_EQ(pairs("ZMESSAGE", "ZATTACHMENT", "ZATTACHMENT"),
              (Rows{{"m1", "a1"}, {"m2", {}}, {"m3", "a3"}, {"m4", "a2"}}));
}

/// A full-text index of the messages, which the application's triggers keep in step.
struct TextIndex {
    const char* name;
    QString table;
    QString triggers;
};

class StoreWithTextIndex : public UntidyStore, public testing::WithParamInterface<TextIndex> {
protected:
    StoreWithTextIndex()
    {
        makeStore(R"(
            <entity name="Message">
                <attribute name="name" optional="YES" attributeType="String"/>
                <attribute name="text" optional="YES" attributeType="String"/>
            </entity>)",
                  {{"Message", {"m1", "m2"}}});
        store->sql("UPDATE ZMESSAGE SET ZTEXT = 'hello from ' || ZNAME; " + GetParam().table + "; "
                   + GetParam().triggers + "; INSERT INTO ZTEXTINDEX (rowid, ZTEXT) SELECT Z_PK, ZTEXT FROM ZMESSAGE");
    }

    Rows matches(const QString& words) const
    {
        return store->sql("SELECT m.ZNAME FROM ZTEXTINDEX i JOIN ZMESSAGE m ON m.Z_PK = i.rowid WHERE ZTEXTINDEX "
                          "MATCH '"
                          + words + "' ORDER BY 1");
    }
};

TEST_P(StoreWithTextIndex, ItsMessagesCanBeEditedAndTheIndexFollows)
{
    open();
    stack->context()->insertObject(stack->model()->entityNamed("Message"))->setValue("m3", "name");
    object("Message", "m3")->setValue("goodbye from m3", "text");
    object("Message", "m1")->setValue("goodbye from m1", "text");
    stack->context()->deleteObject(object("Message", "m2"));
    saveReopenAndCompare();

    EXPECT_EQ(matches("goodbye"), (Rows{{"m1"}, {"m3"}}));
    EXPECT_EQ(matches("hello"), Rows{});
    EXPECT_NO_THROW(store->sql("INSERT INTO ZTEXTINDEX (ZTEXTINDEX) VALUES ('integrity-check')"));
}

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
