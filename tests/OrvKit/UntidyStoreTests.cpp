// Stores and models as real applications leave them, opened through the program's own stack: each edit is saved,
// and the reopened store must hold what the context held.

#include <OrvKit/CoreDataStackProvider.h>
#include <OrvKit/FileBasedModel.h>
#include <OrvKit/XcodeModelCompiler.h>
#include <support/base/GraphSnapshot.h>
#include <support/base/TestStore.h>

#include <QCoreApplication>

#include <gmock/gmock.h>

using namespace OrvKit;
using namespace Testing;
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
        CoreDataStackProvider(model, store->storeUrl()).provideCoreDataStack([&](StackRef made) {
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

    void saveReopenAndCompare()
    {
        const GraphSnapshot held(stack->context());
        stack->context()->save();
        const GraphDump expected = held.dump();
        open();
        EXPECT_EQ(GraphSnapshot(stack->context()).dump().firstDifferenceFrom(expected), std::nullopt);
    }

    QString temporaryPath = QDir::tempPath();
    std::unique_ptr<TestStore> store;
    StackRef stack;
};

} // namespace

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
