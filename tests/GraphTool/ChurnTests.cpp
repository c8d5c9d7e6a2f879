/*
 * Runs the graph-tool executable with its churn command on temporary stores and checks what it
 * leaves behind. The command gets a model source, a store path and a seed. One test compares the
 * graph before and after a run and matches it with the tool's output; the other runs several seeds
 * against a store whose trigger maintains a count. The tool is expected beside the test
 * executable.
 */
#include <support/base/GraphSnapshot.h>
#include <support/base/SampleStore.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QProcess>

#include <gmock/gmock.h>

using Persistence::ObjectRef;
using Testing::GraphDump;
using Testing::GraphSnapshot;
using Testing::SampleStore;
using Testing::TestStore;

namespace {

/// Runs the tool on the store, and gives what it wrote to the standard error stream if it failed.
QString churnFailure(const QString& modelSource, const QString& storePath, const QString& seed)
{
    QProcess tool;
    tool.start(QCoreApplication::applicationDirPath() + "/graph-tool", {"churn", modelSource, storePath, seed});
    // With -1 there is no time limit, so false here means that the process didn't run, for
    // instance because it couldn't be started.
    if (!tool.waitForFinished(-1))
        return "did not finish";
    // The exit code means something only after a normal exit, so a crash is tested for separately.
    const bool isFine = tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    return isFine ? QString() : QString::fromUtf8(tool.readAllStandardError());
}

} // namespace

TEST(GraphTool, ChurnSavesRandomEditsAndPrintsWhatTheStoreThenHolds)
{
    SampleStore store;
    // Taken before the tool starts, as the tool edits this same file.
    const GraphDump before = GraphSnapshot(store.context()).dump();

    QProcess tool;
    tool.start(QCoreApplication::applicationDirPath() + "/graph-tool",
               {"churn", store.writeModelSource().toLocalFile(), store.storePath(), "1"});
    ASSERT_TRUE(tool.waitForFinished(-1));
    ASSERT_TRUE(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0)
        << tool.readAllStandardError().toStdString();

    // The tool wrote from another process, so the store is opened again before the second dump is
    // taken.
    store.reopen();
    const GraphDump after = GraphSnapshot(store.context()).dump();
    // Without this check, a run that edited nothing would pass the comparison below.
    EXPECT_NE(after.firstDifferenceFrom(before), std::nullopt);
    // The tool must print the graph as a fresh reader finds it in the file, not merely as it meant
    // to save it.
    EXPECT_EQ(tool.readAllStandardOutput().trimmed(), after.toJson());
    EXPECT_TRUE(QJsonDocument::fromJson(after.toJson()).isObject());
}

TEST(GraphTool, ChurnLeavesTheValuesThatTheStoresTriggersKeepToThem)
{
    TestStore store(R"xml(
        <entity name="Person">
            <attribute name="name" optional="YES" attributeType="String"/>
            <attribute name="faceCount" optional="YES" attributeType="Integer 64" defaultValueString="0">
                <userInfo><entry key="NSTriggerKey" value="(faces.hidden == NO)"/></userInfo>
            </attribute>
            <relationship name="faces" optional="YES" toMany="YES" destinationEntity="Face" inverseName="person"/>
        </entity>
        <entity name="Face">
            <relationship name="person" optional="YES" maxCount="1" destinationEntity="Person" inverseName="faces"/>
        </entity>)xml");
    const ObjectRef person = store.insert("Person", {{"name", "Ada"}});
    store.insert("Face", {{"person", person}});
    store.save();
    // Recounts the faces of both the old and the new person when a face moves. It fires on updates
    // of ZPERSON alone, and is created after the save, so it hasn't run for Ada's face yet.
    store.sql("CREATE TRIGGER ZT_FACES AFTER UPDATE OF ZPERSON ON ZFACE BEGIN UPDATE ZPERSON SET ZFACECOUNT = "
              "(SELECT count(*) FROM ZFACE f WHERE f.ZPERSON = ZPERSON.Z_PK) WHERE Z_PK IN (OLD.ZPERSON, NEW.ZPERSON); "
              "END");

    // Each seed goes on from the store that the one before it left. An empty string stands for
    // success, and on failure the comparison shows the tool's error output.
    for (const QString seed : {"1", "2", "3"})
        EXPECT_EQ(churnFailure(store.writeModelSource().toLocalFile(), store.storePath(), seed), "")
            << seed.toStdString();
}
