/*
 * Opens stores from a model and checks what comes back, and when. A compiled model is answered
 * within the call, while a model source first goes through a separate compiler process and is
 * answered later from the event loop. The fixture's open() collects every answer, so a missing or
 * doubled one shows in the length of its lists. Later tests put small scripts in the compiler's
 * place to make it fail, hang or record its arguments.
 */
#include <OrvKit/CoreDataStackProvider.h>
#include <OrvKit/FileBasedModel.h>
#include <OrvKit/NSPersistentStoreDescription+SQLite.h>
#include <OrvKit/PersistentContainerProvider.h>
#include <OrvKit/XcodeModelCompiler.h>
#include <support/base/LogCatcher.h>
#include <support/base/SampleStore.h>

#include <QCoreApplication>
#include <QProcess>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <csignal>

using OrvKit::CoreDataStackProvider;
using OrvKit::defaultFileManager;
using OrvKit::FileBasedModel;
using OrvKit::FileBasedModelError;
using OrvKit::ModelCompiler;
using OrvKit::ModelCompilerProvider;
using OrvKit::ModelProvider;
using OrvKit::ModelResult;
using OrvKit::nullUrl;
using OrvKit::PersistentContainerProviderDefaultFileSystem;
using OrvKit::StackRef;
using OrvKit::XcodeModelCompiler;
using Testing::eventually;
using testing::HasSubstr;
using Testing::LogCatcher;
using Testing::SampleStore;
using Testing::TemporaryFolder;
using Testing::TestStore;
using Testing::turnEventLoop;

namespace {

class CompilerDelegate final : public ModelCompilerProvider {
public:
    // Makes a new compiler from the runner set at that moment, so a test can change the runner
    // between two compiles.
    std::shared_ptr<ModelCompiler> modelCompiler() override { return std::make_shared<XcodeModelCompiler>(runner); }

    QUrl runner = QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + "/orvel-momc");
};

class Opening : public testing::Test {
protected:
    // Compiled sources stay in the temporary folder.
    void SetUp() override { qputenv("TMPDIR", folder.path().toLocal8Bit()); }
    void TearDown() override { qputenv("TMPDIR", temporaryPath.toLocal8Bit()); }

    // The model gets a bare pointer and the fixture stays the owner, so resetting compiler takes
    // the delegate away from every model made here. The relative path picks one model inside a
    // folder.
    std::shared_ptr<FileBasedModel> modelAt(const QUrl& url, const std::optional<QString>& relativePath = {})
    {
        auto model = std::make_shared<FileBasedModel>(defaultFileManager(), url, relativePath);
        model->setModelCompilerDelegate(compiler.get());
        return model;
    }

    /// The provider is dropped before a compile ends.
    void open(const std::shared_ptr<ModelProvider>& model, const QUrl& storeUrl)
    {
        // Empties both lists first, so that they hold the answers to this request alone.
        stacks.clear();
        reasons.clear();
        CoreDataStackProvider(model, storeUrl)
            .provideCoreDataStack([this](const StackRef& stack, const QString& reason) {
                stacks.push_back(stack);
                reasons << reason;
            });
    }

    static int bookCount(const StackRef& stack)
    {
        return stack->context()->fetch({.entity = stack->model()->entityNamed("Book")}).size();
    }

    // Read while the fixture is being constructed, before SetUp() changes TMPDIR, because
    // QDir::tempPath() follows that variable.
    QString temporaryPath = QDir::tempPath();
    SampleStore store;
    // Refers to the folder inside the store, so it has to be declared after it.
    const TemporaryFolder& folder = store.folder();
    std::unique_ptr<CompilerDelegate> compiler = std::make_unique<CompilerDelegate>();
    std::vector<StackRef> stacks;
    QStringList reasons;
};

// Expects a failure. A result that holds a model makes std::get throw, and an error of another
// type passes through the catch; both fail the test.
QString messageOf(const ModelResult& result)
{
    try {
        std::rethrow_exception(std::get<std::exception_ptr>(result));
    } catch (const FileBasedModelError& error) {
        return error.debugDescription();
    }
}

} // namespace

TEST_F(Opening, CompiledModelGivesARewrittenStackAtOnce)
{
    // In a URL put together as text, the # would start a fragment and cut the name off.
    store.writeCompiledModel("App.momd/Model #2.mom");
    open(modelAt(folder.url("App.momd"), "Model #2.mom"), store.storeUrl());

    ASSERT_THAT(stacks, testing::ElementsAre(testing::NotNull()));
    EXPECT_EQ(bookCount(stacks[0]), 5);
    EXPECT_EQ(stacks[0]->model()->entityNamed("Book")->managedObjectClassName(), "NSManagedObject");

    // The context must go with the last reference to its stack; anything else holding it would
    // keep it alive here.
    const std::weak_ptr context = stacks[0]->context();
    stacks.clear();
    EXPECT_TRUE(context.expired());
}

TEST_F(Opening, ModelSourceGivesAStackLaterThoughEverythingThatAskedIsGone)
{
    open(modelAt(store.writeModelSource()), store.storeUrl());
    // The provider and the model were temporaries, and now the delegate goes as well. The running
    // compile has to keep alive whatever it still needs.
    compiler.reset();
    EXPECT_TRUE(stacks.empty());

    ASSERT_TRUE(eventually([&] { return !stacks.empty(); }));
    // Gives a second answer the chance to arrive before the answers are counted.
    turnEventLoop();
    ASSERT_THAT(stacks, testing::ElementsAre(testing::NotNull()));
    EXPECT_EQ(bookCount(stacks[0]), 5);
}

TEST_F(Opening, EmptyFileAndNullDeviceBecomeNewStores)
{
    for (const QUrl& url : {folder.write("New.sqlite"), nullUrl()}) {
        open(modelAt(store.writeCompiledModel()), url);
        ASSERT_THAT(stacks, testing::ElementsAre(testing::NotNull()));
        EXPECT_EQ(bookCount(stacks[0]), 0);
    }
    // Opening alone must have turned the empty file into a store, as nothing was inserted or
    // saved.
    EXPECT_GT(QFile(folder.path("New.sqlite")).size(), 0);
}

TEST_F(Opening, EveryFailureGivesNoStackAndOneLineOfReason)
{
    const QUrl model = store.writeCompiledModel();
    const TestStore other(R"(<entity name="Invoice"/>)");
    // Opening a pipe for reading blocks until somebody writes to it, so it has to be recognised by
    // its type without being opened.
    ASSERT_EQ(mkfifo(qPrintable(folder.path("Pipe")), 0600), 0);

    // The first three fail at the model, the others at the store. The text is what the log line
    // must contain.
    const std::tuple<QUrl, QUrl, const char*> cases[] = {
        {folder.url("Missing.mom"), store.storeUrl(), "no file or folder"},
        {folder.write("Notes.txt", "text"), store.storeUrl(), "unknown file type"},
        {folder.write("Damaged.mom", "text"), store.storeUrl(), "Damaged.mom"},
        {model, folder.url("Missing.sqlite"), "no such file"},
        {model, folder.url(), "not a file"},
        {model, folder.url("Pipe"), "not a file"},
        {model, folder.write("Text.sqlite", QByteArray(4096, 'x')), "Text.sqlite"},
        {model, other.storeUrl(), "Invoice"},
    };
    for (const auto& [modelUrl, storeUrl, reason] : cases) {
        // Made anew for each case, so that it holds the lines of one opening only.
        const LogCatcher log;
        open(modelAt(modelUrl), storeUrl);
        EXPECT_THAT(stacks, testing::ElementsAre(nullptr)) << reason;
        EXPECT_EQ(log.lines().size(), 1) << log.text();
        EXPECT_THAT(log.text(), HasSubstr(reason));
        ASSERT_EQ(reasons.size(), 1);
        // The reason is a sentence, from "The" to its full stop.
        EXPECT_THAT(reasons[0].toStdString(), testing::ContainsRegex(std::string("^The .+\\.$")));
    }
    // A failed opening must neither create the missing file nor write to one that is not a store.
    EXPECT_FALSE(QFile::exists(folder.path("Missing.sqlite")));
    EXPECT_EQ(folder.read("Text.sqlite"), QByteArray(4096, 'x'));
}

TEST_F(Opening, AskingWhetherAStoreIsEmptyKeepsItsLocks)
{
    const QUrl url = folder.write("Locked.sqlite", "content");
    QFile file(url.toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // A start and length of zero cover the whole file.
    struct flock lock = {.l_type = F_WRLCK};
    ASSERT_EQ(fcntl(file.handle(), F_SETLK, &lock), 0);

    // POSIX drops all of a process's record locks on a file as soon as it closes any descriptor of
    // that file. Opening and closing the store here just to look at its size would thus release
    // the lock taken above.
    EXPECT_FALSE(PersistentContainerProviderDefaultFileSystem().fileIsEmpty(url));

    // This form of the question also sees the locks of the asking process.
    ASSERT_EQ(fcntl(file.handle(), F_OFD_GETLK, &lock), 0);
    // If the lock had gone, the call would have set F_UNLCK.
    EXPECT_EQ(lock.l_type, F_WRLCK);
}

TEST_F(Opening, SourceFailsAtOnceWhenItsDelegateIsGone)
{
    const auto model = modelAt(store.writeModelSource());
    compiler.reset();

    QString message;
    // The message is compared without turning the event loop, so the answer has to come within the
    // call.
    model->provideModel([&](const ModelResult& result) { message = messageOf(result); });
    EXPECT_EQ(message,
              "FileBasedModelError: unable to compile because compiler could not be created. is it configured?");
}

TEST_F(Opening, FailedCompileIsReportedOnceAndLater)
{
    // A runner that is missing, has no path, exits with 1 or is killed by a signal counts as a
    // failed compile. The last one exits with 0 but leaves no file, so the failure appears only
    // when the result is read, and the message is about the .mom file.
    const std::pair<QUrl, const char*> cases[] = {
        {folder.url("missing"), "FileBasedModelError: failed to compile"},
        {QUrl(), "FileBasedModelError: failed to compile"},
        {folder.writeScript("fails", "exit 1"), "FileBasedModelError: failed to compile"},
        {folder.writeScript("crashes", "kill -9 $$"), "FileBasedModelError: failed to compile"},
        {folder.writeScript("writes-nothing", "exit 0"), ".mom"},
    };
    for (const auto& [runner, expected] : cases) {
        compiler->runner = runner;
        QStringList messages;
        modelAt(store.writeModelSource())->provideModel([&](const auto& result) { messages << messageOf(result); });
        // Even a runner that cannot be started must not be reported from within the call.
        EXPECT_TRUE(messages.isEmpty());

        ASSERT_TRUE(eventually([&] { return !messages.isEmpty(); }));
        turnEventLoop();
        EXPECT_EQ(messages.size(), 1);
        EXPECT_THAT(messages[0].toStdString(), HasSubstr(expected));
    }
}

TEST_F(Opening, ACompilerThatTakesTooLongIsStopped)
{
    // With exec the shell becomes the sleep, so stopping the process leaves no child behind that
    // runs on.
    const QUrl sleeper = folder.writeScript("sleeps", "exec sleep 600");

    // Here the limit of 200 milliseconds ends the compile; the second compiler keeps its default
    // limit and is ended by cancel(). Both must still answer, with false.
    XcodeModelCompiler slow(sleeper, std::chrono::milliseconds(200));
    std::optional<bool> wasWritten;
    slow.compile({store.writeModelSource(), folder.url("Out.mom")}, [&](bool result) { wasWritten = result; });
    ASSERT_TRUE(eventually([&] { return wasWritten.has_value(); }));
    EXPECT_EQ(wasWritten, false);

    XcodeModelCompiler cancelled(sleeper);
    wasWritten.reset();
    cancelled.compile({store.writeModelSource(), folder.url("Out.mom")}, [&](bool result) { wasWritten = result; });
    cancelled.cancel();
    ASSERT_TRUE(eventually([&] { return wasWritten.has_value(); }));
    EXPECT_EQ(wasWritten, false);
    // The processes are children of the application object and must be gone from it after being
    // stopped.
    EXPECT_TRUE(eventually([&] { return !qApp->findChild<QProcess*>(); }));
}

TEST_F(Opening, CompilerGetsPathsThatCannotBeTakenForOptions)
{
    std::optional<bool> wasWritten;
    // Writes each argument on a line of its own to a file named after the script.
    XcodeModelCompiler(folder.writeScript("record", R"(printf '%s\n' "$@" >"$0.arguments")"))
        .compile({QUrl::fromLocalFile("-o $HOME.xcdatamodel"), folder.url("Out.mom")},
                 [&](bool result) { wasWritten = result; });

    ASSERT_TRUE(eventually([&] { return wasWritten.has_value(); }));
    // The script writes no model, so the result goes by the exit status alone.
    EXPECT_EQ(wasWritten, true);
    // The relative path was made absolute and so starts with a slash, not with a dash. It stays
    // one argument despite its blank, and $HOME is not expanded, as no shell takes part. The empty
    // last element follows the final line break.
    EXPECT_THAT(
        QString(folder.read("record.arguments")).split('\n'),
        testing::ElementsAre("momc", QDir::currentPath() + "/-o $HOME.xcdatamodel", folder.path("Out.mom"), ""));
}

TEST_F(Opening, CompilerEndsWithTheApplicationAndReportsNothing)
{
    compiler->runner = folder.writeScript("hangs", "exec sleep 600");
    open(modelAt(store.writeModelSource()), store.storeUrl());
    // The compiler's process is a child of the application, and the one just started is the last.
    auto* process = QCoreApplication::instance()->findChildren<QProcess*>().last();
    const auto processID = static_cast<pid_t>(process->processId());
    // A process ID of 0 would make the kill() below address the test's own process group.
    ASSERT_GT(processID, 0);

    // As the application's destructor does.
    delete process;
    turnEventLoop();
    // Signal 0 only asks whether the process exists. A process that has ended but was not waited
    // for still counts, so -1 shows that it was waited for too.
    EXPECT_EQ(kill(processID, 0), -1);
    EXPECT_TRUE(stacks.empty());
}
