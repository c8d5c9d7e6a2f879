/*
 * Runs the model compiler as a separate process on source folders written to a temporary place,
 * then checks its exit status, its error output and the file it leaves. Successful results are
 * loaded again through NSManagedObjectModel, so the tests cover what the written model means and
 * not its bytes.
 */
#include <Persistence/model/NSManagedObjectModel.h>
#include <support/base/TemporaryFolder.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

struct Outcome {
    int status;
    std::string errors;
};

// Expects the compiler in the same folder as the test program. The arguments go to it directly,
// without a shell, so spaces need no quoting. A crash or a timeout fails the test, but the outcome
// is still returned.
Outcome runCompiler(const QStringList& arguments)
{
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + "/orvel-momc", arguments);
    EXPECT_TRUE(process.waitForFinished() && process.exitStatus() == QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardError().toStdString()};
}

} // namespace

TEST(ModelCompiler, WritesAModelThatLoads)
{
    const Testing::TemporaryFolder folder;
    // The accent and the space check that such paths survive the way through the process
    // arguments.
    folder.write("Café 2.xcdatamodel/contents", "<model><entity name='Cup'/></model>");

    // The first argument is a command for the program and not its name, which QProcess passes
    // itself.
    EXPECT_EQ(runCompiler({"momc", folder.path("Café 2.xcdatamodel"), folder.path("Café.mom")}).status, 0);
    EXPECT_TRUE(Persistence::NSManagedObjectModel::contentsOf(folder.url("Café.mom"))->entityNamed("Cup"));
}

TEST(ModelCompiler, KeepsInversesThatDoNotLeadBackAndWarnsOnce)
{
    const Testing::TemporaryFolder folder;
    folder.write("Model.xcdatamodel/contents", R"(<model>
        <entity name="Painter"><relationship name="portrait" maxCount="1" destinationEntity="Picture" inverseName="portrait"/></entity>
        <entity name="Picture">
            <relationship name="painter" maxCount="1" destinationEntity="Painter" inverseName="portrait"/>
            <relationship name="portrait" maxCount="1" destinationEntity="Painter" inverseName="portrait"/>
        </entity></model>)");

    const Outcome outcome = runCompiler({"momc", folder.path("Model.xcdatamodel"), folder.path("Model.mom")});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_THAT(outcome.errors, testing::StartsWith("Warning: line 4: the inverse \"Painter.portrait\" of "
                                                    "\"Picture.painter\" does not name it"));
    // One line of output means one warning, so the matching pair raised none.
    EXPECT_EQ(std::ranges::count(outcome.errors, '\n'), 1);
    const auto model = Persistence::NSManagedObjectModel::contentsOf(folder.url("Model.mom"));
    const auto* picture = model->entityNamed("Picture");
    const auto* portrait = model->entityNamed("Painter")->relationshipsByName().at("portrait");
    // The inverse is kept as it was written, although it leads back to another relationship.
    EXPECT_EQ(picture->relationshipsByName().at("painter")->inverseRelationship(), portrait);
    EXPECT_EQ(portrait->inverseRelationship(), picture->relationshipsByName().at("portrait"));
}

TEST(ModelCompiler, SaysWhyItFailsAndWritesNothing)
{
    const Testing::TemporaryFolder folder;
    folder.write("Good/contents", "<model/>");
    folder.write("Bad/contents", "<model>\n\n<entity name='A' parentEntity='B'/></model>");
    folder.write("Old/elements");
    const QString destination = folder.path("Model.mom");

    // Pairs the arguments with a part of the expected message. The folder itself holds neither
    // "contents" nor "elements", so it is no model source, and the last two cases fail on the
    // command and on the number of arguments.
    const std::vector<std::pair<QStringList, std::string>> cases{
        {{"momc", folder.path("Bad"), destination}, "Line 3: The parent entity"},
        {{"momc", folder.path("Old"), destination}, "before 2011"},
        {{"momc", folder.path(), destination}, "not a model source"},
        {{"momc", folder.path("Missing"), destination}, "no such folder"},
        {{"momc", folder.path("Good"), folder.path("Missing/Model.mom")}, "cannot be written"},
        {{"other", folder.path("Good"), destination}, "Usage"},
        {{"momc"}, "Usage"},
    };
    for (const auto& [arguments, reason] : cases) {
        const Outcome outcome = runCompiler(arguments);
        EXPECT_EQ(outcome.status, 1) << reason;
        EXPECT_THAT(outcome.errors, HasSubstr(reason));
        // All cases share this path, so a file left by any of them would show up here.
        EXPECT_FALSE(QFile::exists(destination)) << reason;
    }
}
