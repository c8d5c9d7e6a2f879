#include <support/base/GraphSnapshot.h>
#include <support/base/SampleStore.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QProcess>

#include <gmock/gmock.h>

using Testing::GraphDump;
using Testing::GraphSnapshot;
using Testing::SampleStore;

TEST(GraphTool, ChurnSavesRandomEditsAndPrintsWhatTheStoreThenHolds)
{
    SampleStore store;
    const GraphDump before = GraphSnapshot(store.context()).dump();

    QProcess tool;
    tool.start(QCoreApplication::applicationDirPath() + "/graph-tool",
               {"churn", store.writeModelSource().toLocalFile(), store.storePath(), "1"});
    ASSERT_TRUE(tool.waitForFinished(-1));
    ASSERT_TRUE(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0)
        << tool.readAllStandardError().toStdString();

    store.reopen();
    const GraphDump after = GraphSnapshot(store.context()).dump();
    EXPECT_NE(after.firstDifferenceFrom(before), std::nullopt);
    EXPECT_EQ(tool.readAllStandardOutput().trimmed(), after.toJson());
    EXPECT_TRUE(QJsonDocument::fromJson(after.toJson()).isObject());
}
