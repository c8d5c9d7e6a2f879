// orvel-bench [OBJECTS [ROW...]]: times the editor screen on a large store against plain SQLite, in all rows or in
// the groups of rows that hold the named ones. See docs/performance.md.

#include "Discovery.h"
#include "Floors.h"
#include "PlainDatabase.h"
#include "Results.h"
#include "RuledStore.h"
#include "Screen.h"
#include "Timing.h"
#include "WideStore.h"

#include <Loom/Look.h>

#include <QApplication>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstdio>

using Bench::createModelLocation;
using Bench::createWideModel;
using Bench::discoveryFloor;
using Bench::filterFloor;
using Bench::finishPainting;
using Bench::ItemStore;
using Bench::longText;
using Bench::longTextFloor;
using Bench::measureDiscovery;
using Bench::millisecondsOf;
using Bench::openWideStore;
using Bench::PlainDatabase;
using Bench::Results;
using Bench::RuledStore;
using Bench::saveFloor;
using Bench::Screen;
using Bench::scrolledPages;
using Bench::scrollFloor;
using Bench::searchText;
using Bench::sortFloor;

namespace {

constexpr int fullSize = 1'000'000;
constexpr int smallestSize = 1000;
constexpr int rounds = 3;
constexpr double memoryFloor = 150;
constexpr double memoryAllFloor = 500;
/// One second, so that the ratio is in seconds.
constexpr double hostileSaveFloor = 1000;
const QString memoryOption = QStringLiteral("--memory");
const QString memoryAllOption = QStringLiteral("--memory-all");
const QString memoryRulesOption = QStringLiteral("--memory-all-rules");

/// The full sizes from 100,000 objects on. A smaller store only shows that the rows work.
struct Sizes {
    int textLength;
    int wideEntities;
    int modelFolders;
};

Sizes sizesFor(int numberOfItems)
{
    const double scale = std::min(1.0, numberOfItems / 100'000.0);
    return {int(5'000'000 * scale), std::max(10, int(5000 * scale)), std::max(10, int(1000 * scale))};
}

/// 10,000 rows, or a tenth of a small store, with that distance from one to the next.
Keel::IndexSet manyRows(int numberOfItems, int distance)
{
    const int count = std::min(10'000, numberOfItems / 10);
    Keel::IndexSet rows;
    for (int index = 0; index < count; ++index)
        rows.insert(index * distance);
    return rows;
}

/// The keys of the objects' rows, in their order, for the floor of a save.
std::vector<qint64> sortedKeys(const Persistence::ObjectList& objects)
{
    std::vector<qint64> keys(objects.size());
    for (int index = 0; index < objects.size(); ++index)
        keys[index] = objects.objectID(index).key();
    std::ranges::sort(keys);
    return keys;
}

void measureBrowsing(Screen& screen, const ItemStore& store, double sortTime, Results& results)
{
    results.add("open", millisecondsOf([&] { screen.open(store); }), sortTime);
    const int numberOfItems = screen.table()->numberOfRows();
    results.add("counts", millisecondsOf([&] { screen.showEntity(1); }), sortTime);
    screen.showEntity(0);

    results.add("sort", millisecondsOf([&] { screen.clickHeader("title"); }), sortTime);
    const auto like = filterFloor(store);
    results.add("filter", millisecondsOf([&] { screen.filter(searchText, like.rows); }), like.milliseconds);
    screen.filter({}, numberOfItems);

    const double pageTime = millisecondsOf([&] { screen.scrollPages(); }) / scrolledPages;
    results.add("jump", millisecondsOf([&] { screen.jumpToEndAndMiddle(); }), sortTime);
    results.add("select-all", millisecondsOf([&] { screen.selectAll(); }), sortTime);
    results.add("scroll", pageTime, scrollFloor(*screen.table()));
}

void measureEditing(const ItemStore& store, int round, double sortTime, Results& results)
{
    Screen screen;
    screen.open(store);
    const int numberOfItems = screen.table()->numberOfRows();
    const QString number = QString::number(600 + round);

    screen.select({0});
    results.add("edit", millisecondsOf([&] { screen.editCell(0, "views", number); }), sortTime);

    screen.select(manyRows(numberOfItems, 1));
    const auto edited = screen.selectedObjects();
    results.add("edit-many", millisecondsOf([&] { screen.editInInspector("quantity", number); }), sortTime);
    screen.select({1});
    results.add("edit-after-many", millisecondsOf([&] { screen.editCell(1, "views", number); }), sortTime);
    const double saveTime = millisecondsOf([&] { screen.save(); });

    screen.select(manyRows(numberOfItems, 9));
    results.add("delete-many", millisecondsOf([&] { screen.deleteSelection(); }), sortTime);

    results.add("save", saveTime, saveFloor(store, sortedKeys(edited)));
}

/// Edits, saves and deletes every row, leaving the store as it was but for the quantities.
void measureEditingAll(const ItemStore& store, int round, double sortTime, Results& results)
{
    Screen screen;
    screen.open(store);
    const QString number = QString::number(700 + round);
    screen.selectAll();
    const auto edited = screen.selectedObjects();
    results.add("edit-all", millisecondsOf([&] { screen.editInInspector("quantity", number); }), sortTime);
    results.add("change-all", millisecondsOf([&] { screen.editCell(0, "views", number); }), sortTime);
    const double saveTime = millisecondsOf([&] { screen.save(); });
    results.add("delete-all", millisecondsOf([&] {
                    screen.selectAll();
                    screen.deleteSelection();
                }),
                sortTime);

    results.add("save-all", saveTime, saveFloor(store, sortedKeys(edited)));
}

/// Sets a quantity for every article, saves it, and sets one for every medium, books and discs together.
void editEveryRuledRow(Screen& screen, const RuledStore& store, const QString& number,
                       const std::function<void(const QString&, const std::function<void()>&)>& measure)
{
    screen.open(store.open());
    screen.selectAll();

    measure("edit-all-rules", [&] { screen.editInInspector("quantity", number); });
    measure("save-all-rules", [&] { screen.save(); });
    screen.showEntity("Medium");
    screen.selectAll();
    measure("edit-all-family", [&] { screen.editInInspector("quantity", number); });
}

void measureEditingAllRuled(const RuledStore& store, int round, double sortTime, Results& results)
{
    Screen screen;
    std::vector<qint64> keys;
    double saveTime = 0;
    editEveryRuledRow(screen, store, QString::number(700 + round), [&](const QString& row, const auto& action) {
        if (row == "save-all-rules") {
            keys = sortedKeys(screen.selectedObjects());
            saveTime = millisecondsOf(action);
        } else {
            results.add(row, millisecondsOf(action), sortTime);
        }
    });
    results.add("save-all-rules", saveTime, saveFloor(store, keys));
}

/// Deletes every row and saves that, then puts the store back as it was before.
void measureSavingDeletion(const ItemStore& store, Results& results)
{
    store.keepCopy();
    std::vector<qint64> keys;
    double saveTime = 0;
    {
        Screen screen;
        screen.open(store);
        screen.selectAll();
        keys = sortedKeys(screen.selectedObjects());
        screen.deleteSelection();
        saveTime = millisecondsOf([&] { screen.save(); });
    }
    store.restoreCopy();
    results.add("save-delete-all", saveTime, deleteFloor(store, keys));
    store.restoreCopy();
}

/// Adds a member to the shelf of every item and takes one off, then takes them all off and saves.
void measureMembers(const ItemStore& store, double sortTime, Results& results)
{
    const auto showShelf = [&](Screen& screen) {
        screen.open(store);
        screen.showEntity(2);
        screen.select({0});
        screen.followRelationship("items");
    };
    {
        Screen screen;
        showShelf(screen);
        const double adding = millisecondsOf([&] { screen.addNewMember(); });
        screen.select({screen.table()->numberOfRows() / 2});
        const double removing = millisecondsOf([&] { screen.unassignSelection(); });
        results.add("member-edit", std::max(adding, removing), sortTime);
    }
    Screen screen;
    showShelf(screen);
    screen.selectAll();
    results.add("unassign-all", millisecondsOf([&] { screen.unassignSelection(); }), sortTime);
    const double saveTime = millisecondsOf([&] { screen.save(); });
    store.putEveryItemOnTheShelf();
    results.add("save-unassign-all", saveTime, unassignFloor(store));
}

/// A fifth of the objects get new codes that no other object has.
void measureUniqueEdit(const ItemStore& store, int round, double sortTime, Results& results)
{
    Screen screen;
    screen.open(store);
    screen.selectAll();
    const auto all = screen.selectedObjects();
    const int count = all.size() / 5;
    for (int index = 0; index < count; ++index)
        all.at(index)->setValue(QString("U%1-%2").arg(round).arg(index), "code");
    screen.select({count});
    const QString number = QString::number(800 + round);
    results.add("unique-edit", millisecondsOf([&] { screen.editCell(count, "views", number); }), sortTime);
}

void measureLongText(const ItemStore& store, int length, Results& results)
{
    Screen screen;
    screen.open(store);
    screen.select({0});
    const QString text = longText(length);
    screen.selectedObjects().at(0)->setValue(text, "summary");
    screen.select({0});
    QWidget* field = screen.beginTypingInInspector("summary");
    const double typing = millisecondsOf([&] {
        QTest::keyClick(field, Qt::Key_X);
        finishPainting(field);
    });
    results.add("long-text", typing, longTextFloor(text, field->size()));
}

/// A trigger of the kind that a hostile store can hold, whose one slow instruction takes seconds and 1 GB for each row.
/// The save goes on until the triggers' budget is spent. Once only, being slow.
void measureHostileSave(const ItemStore& store, Results& results)
{
    PlainDatabase(store.storePath())
        .run("CREATE TRIGGER slow BEFORE UPDATE ON ZITEM "
             "BEGIN SELECT length(replace(printf('%.*c', 500000000, 'a'), 'a', 'b')); END");
    {
        Screen screen;
        screen.open(store);
        screen.select(manyRows(screen.table()->numberOfRows(), 1));
        // No row holds it yet, whichever measurements ran before.
        screen.editInInspector("quantity", "1000");
        results.add("hostile-save", millisecondsOf([&] { screen.saveRefused(); }), hostileSaveFloor);
    }
    PlainDatabase(store.storePath()).run("DROP TRIGGER slow");
}

void printPeak()
{
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    std::puts(qPrintable(QRegularExpression(R"(VmHWM:\s*(\d+))").match(status.readAll()).captured(1)));
}

/// Runs in a process of its own, and prints the peak of its resident memory in KiB. Each round sets a quantity of its
/// own, since the edit of an earlier round has been saved.
void printPeakMemory(const ItemStore& store, bool isForAll, int round)
{
    Screen screen;
    screen.open(store);
    const int numberOfItems = screen.table()->numberOfRows();
    if (isForAll) {
        screen.selectAll();
        screen.editInInspector("quantity", QString::number(900 + round));
        screen.save();
        screen.selectAll();
        screen.deleteSelection();
    } else {
        screen.clickHeader("title");
        screen.filter(searchText, filterFloor(store).rows);
        screen.filter({}, numberOfItems);
        screen.scrollPages();
    }
    printPeak();
}

/// The same after the edits of every ruled row.
void printPeakMemory(const RuledStore& store, int round)
{
    Screen screen;
    editEveryRuledRow(screen, store, QString::number(900 + round),
                      [](const QString&, const auto& action) { action(); });
    printPeak();
}

double peakMemoryInMiB(const QString& folder, const QString& option, int round)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {option, folder, QString::number(round)});
    process.waitForFinished(-1);
    const double peak = process.readAll().toDouble() / 1024;
    if (peak <= 0)
        throw Keel::ExceptionError("The benchmark failed to measure the memory.");
    return peak;
}

/// The rows that were asked for; none means all.
class Wanted {
public:
    explicit Wanted(QStringList names)
        : _names(std::move(names))
    {}

    /// Whether any of the rows that one measurement gives is wanted.
    bool any(std::initializer_list<const char*> rows) const
    {
        return _names.isEmpty() || std::ranges::any_of(rows, [&](const char* row) { return _names.contains(row); });
    }

private:
    QStringList _names;
};

int runBenchmark(int numberOfItems, const Wanted& wanted)
{
    const QTemporaryDir folder;
    const ItemStore store(folder.path());
    store.create(numberOfItems);
    const RuledStore ruledStore(folder.path());
    if (wanted.any({"edit-all-rules", "save-all-rules", "edit-all-family", "memory-all-rules"}))
        ruledStore.create(numberOfItems);
    const Sizes sizes = sizesFor(numberOfItems);
    createWideModel(folder.path(), sizes.wideEntities);
    createModelLocation(folder.path(), sizes.modelFolders);

    Results results;
    for (int round = 0; round < rounds; ++round) {
        const double sortTime = sortFloor(store);
        if (wanted.any({"open", "counts", "sort", "filter", "jump", "select-all", "scroll"}))
            measureBrowsing(*std::make_unique<Screen>(), store, sortTime, results);
        if (wanted.any({"edit", "edit-many", "edit-after-many", "save", "delete-many"}))
            measureEditing(store, round, sortTime, results);
        if (wanted.any({"memory"}))
            results.add("memory", peakMemoryInMiB(folder.path(), memoryOption, round), memoryFloor);
        if (wanted.any({"edit-all", "change-all", "save-all", "delete-all"}))
            measureEditingAll(store, round, sortTime, results);
        if (wanted.any({"save-delete-all"}))
            measureSavingDeletion(store, results);
        if (wanted.any({"memory-all"}))
            results.add("memory-all", peakMemoryInMiB(folder.path(), memoryAllOption, round), memoryAllFloor);
        if (wanted.any({"edit-all-rules", "save-all-rules", "edit-all-family"}))
            measureEditingAllRuled(ruledStore, round, sortTime, results);
        if (wanted.any({"memory-all-rules"}))
            results.add("memory-all-rules", peakMemoryInMiB(folder.path(), memoryRulesOption, round), memoryAllFloor);
        if (wanted.any({"member-edit", "unassign-all", "save-unassign-all"}))
            measureMembers(store, sortTime, results);
        if (wanted.any({"unique-edit"}))
            measureUniqueEdit(store, round, sortTime, results);
        if (wanted.any({"long-text"}))
            measureLongText(store, sizes.textLength, results);
        if (wanted.any({"open-wide"}))
            results.add("open-wide", millisecondsOf([&] { openWideStore(folder.path()); }), sortTime);
        if (round == 0 && wanted.any({"hostile-save"}))
            measureHostileSave(store, results);
        if (wanted.any({"discover"}))
            results.add("discover", measureDiscovery(folder.path()), discoveryFloor(folder.path()));
    }
    // On a smaller store the floors shrink and the cost of painting does not, so the limits say nothing there.
    return results.print() || numberOfItems < fullSize ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform warns of every window feature that it lacks.
    QLoggingCategory::setFilterRules("default.warning=false");
    const QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    Loom::installLook(Loom::Appearance::Light);

    const QStringList arguments = QApplication::arguments().mid(1);
    try {
        if (arguments.size() == 3 && (arguments[0] == memoryOption || arguments[0] == memoryAllOption)) {
            printPeakMemory(ItemStore(arguments[1]), arguments[0] == memoryAllOption, arguments[2].toInt());
            return 0;
        }
        if (arguments.size() == 3 && arguments[0] == memoryRulesOption) {
            printPeakMemory(RuledStore(arguments[1]), arguments[2].toInt());
            return 0;
        }
        const int numberOfItems = arguments.isEmpty() ? fullSize : arguments[0].toInt();
        const QStringList rows = arguments.mid(1);
        if (numberOfItems >= smallestSize
            && std::ranges::all_of(rows, [](const QString& row) { return Results().hasRow(row); }))
            return runBenchmark(numberOfItems, Wanted(rows));
        std::fprintf(stderr, "usage: orvel-bench [OBJECTS [ROW...]], with at least %d objects\n", smallestSize);
    } catch (const Keel::ExceptionError& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    return 2;
}
