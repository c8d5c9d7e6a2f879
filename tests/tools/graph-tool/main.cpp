// Opens a model and a store as a project does, to print the object graph or to edit it at random.

#include <OrvKit/CoreDataStackProvider.h>
#include <OrvKit/FileBasedModel.h>
#include <OrvKit/PersistentContainerProvider.h>
#include <OrvKit/XcodeModelCompiler.h>
#include <support/base/Environment.h>
#include <support/base/GraphSnapshot.h>
#include <support/base/RandomEditor.h>
#include <support/base/TemporaryFolder.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <iostream>

using OrvKit::CoreDataStack;
using OrvKit::CoreDataStackProvider;
using OrvKit::defaultFileManager;
using OrvKit::FileBasedModel;
using OrvKit::ModelCompiler;
using OrvKit::ModelCompilerProvider;
using OrvKit::PersistentContainerProvider;
using OrvKit::PersistentContainerProviderDefaultFileSystem;
using OrvKit::StackRef;
using OrvKit::XcodeModelCompiler;
using Persistence::NSError;
using Testing::GraphDump;
using Testing::GraphSnapshot;

namespace {

class NeighbouringCompiler final : public ModelCompilerProvider {
public:
    std::shared_ptr<ModelCompiler> modelCompiler() override
    {
        // The compiler is expected beside this executable. The path is asked for on each call, as
        // it needs a QCoreApplication to exist.
        const QString path = QCoreApplication::applicationDirPath() + "/orvel-momc";
        return std::make_shared<XcodeModelCompiler>(QUrl::fromLocalFile(path));
    }
};

QUrl fileUrl(const QString& path)
{
    // Relative arguments are resolved against the current folder.
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

/// Null after the reason has been logged.
StackRef openStack(const QUrl& modelUrl, const QUrl& storeUrl)
{
    NeighbouringCompiler compiler;
    const auto model = std::make_shared<FileBasedModel>(defaultFileManager(), modelUrl, std::nullopt);
    model->setModelCompilerDelegate(&compiler);

    // Tells "no answer yet" from an answer that is null: the outer optional is empty until the
    // callback has run, and a null stack inside it means that opening failed.
    std::optional<StackRef> answer;
    CoreDataStackProvider(model, storeUrl).provideCoreDataStack([&](StackRef stack, const QString&) {
        answer = std::move(stack);
    });
    // The answer may come from a later turn of the event loop, so this waits for it.
    if (!Testing::eventually([&] { return answer.has_value(); }))
        throw Keel::ExceptionError("The model compiler did not finish.");
    return answer.value_or(nullptr);
}

// Takes the caller's own reference, because the old stack has to go before the file is opened
// again. When it throws, the caller's stack is null.
void reopen(StackRef& stack, const QUrl& storeUrl)
{
    // Built first, while the old stack can still give its model.
    PersistentContainerProvider provider(std::make_shared<PersistentContainerProviderDefaultFileSystem>(),
                                         stack->model(), storeUrl);
    stack.reset();
    auto container = provider.makePersistentContainer();
    if (!container)
        throw Keel::ExceptionError("The store could not be opened again.");
    stack = std::make_shared<CoreDataStack>(std::move(container));
}

GraphSnapshot snapshotOfEditable(const StackRef& stack)
{
    // The dumps that churn() compares all come from here, so derived attributes are missing from
    // both sides and cannot count as a difference.
    return GraphSnapshot(stack->context(), GraphSnapshot::DerivedAttributes::LeftOut);
}

/// What the context held before the save; nothing when the save was refused.
std::optional<GraphDump> editAndSave(const StackRef& stack, Testing::RandomValues& random)
{
    Testing::RandomEditor(stack->context(), random).editRound();
    // Taken between the edits and the save, so that the later comparison shows whatever the save
    // or the reopening has altered.
    const GraphSnapshot held = snapshotOfEditable(stack);
    try {
        stack->context()->save();
    } catch (const NSError& error) {
        // Random edits may well break the model's rules, and such a refusal is an expected result.
        // Any other error goes on to the caller.
        if (!Testing::isRefusalOfContent(error))
            throw;
        return std::nullopt;
    }
    return held.dump();
}

// Edits, saves and reopens the store round after round, and throws once the store gives back
// something other than what was saved.
void churn(StackRef& stack, const QUrl& storeUrl, quint64 seed)
{
    constexpr int leastRounds = 12;
    constexpr int mostRounds = 200;

    // One source of values serves all rounds, so each round draws on from where the last one
    // stopped.
    Testing::RandomValues random(seed);
    const GraphDump original = snapshotOfEditable(stack).dump();
    bool hasChangedStore = false;
    // Runs 12 rounds at least, and then goes on until the last saved round left objects that
    // differ from the original. If round 12 saves the original graph again, round 13 follows;
    // round 201 throws instead of editing.
    for (int round = 1; round <= leastRounds || !hasChangedStore; ++round) {
        if (round > mostRounds)
            throw Keel::ExceptionError("No round of edits could be saved.");

        const auto held = editAndSave(stack, random);
        // Done after a refused save too, so the refused edits are dropped and the next round
        // starts from what the store holds.
        reopen(stack, storeUrl);
        if (!held)
            continue;
        if (const auto difference = snapshotOfEditable(stack).dump().firstDifferenceFrom(*held))
            throw Keel::ExceptionError(QString("After round %1, the store's %2").arg(round).arg(*difference));
        // Set anew by each saved round, so a return to the original graph makes it false again. A
        // refused round leaves it as it was.
        hasChangedStore = held->hasObjects() && *held != original;
    }
}

int run(const QStringList& arguments)
{
    bool hasSeed = false;
    // value() gives an empty string when there is no fourth argument, and hasSeed then stays
    // false. "churn M S 7" is accepted, while "churn M S x" prints the usage and returns 2.
    const quint64 seed = arguments.value(3).toULongLong(&hasSeed);
    const bool churns = arguments.size() == 4 && arguments[0] == "churn" && hasSeed;
    if (!churns && !(arguments.size() == 3 && arguments[0] == "dump")) {
        std::cerr << "usage: graph-tool dump MODEL STORE\n       graph-tool churn MODEL STORE SEED\n";
        return 2;
    }

    const QUrl storeUrl = fileUrl(arguments[2]);
    StackRef stack = openStack(fileUrl(arguments[1]), storeUrl);
    if (!stack)
        return 1;
    if (churns)
        churn(stack, storeUrl, seed);
    // After churn() this is the reopened stack, so the output shows what the store holds. Here
    // derived attributes are not asked to be left out.
    std::cout << GraphSnapshot(stack->context()).dump().toJson().constData() << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Compiled model sources are left in the temporary folder.
    const Testing::TemporaryFolder temporary;
    // Set before any work starts, so that temporary files made later go into this folder. It is
    // declared first and thus removed last, after the application object.
    qputenv("TMPDIR", temporary.path().toLocal8Bit());

    const QCoreApplication application(argc, argv);
    try {
        return run(QCoreApplication::arguments().mid(1));
    } catch (const Keel::ExceptionError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
