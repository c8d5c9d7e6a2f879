/*
 * Builds a store file from a model source, opens it through the model compiler and the stack
 * provider, and checks that a reopened store shows the same graph. A derived fixture makes the
 * store in its constructor, since SetUp() already needs its folder. open() must run before the
 * helpers that go through the stack, while pairs() and columnsOf() read the file with SQL and need
 * just the store. Both comparisons replace the stack, so an object has to be looked up again after
 * them.
 */
#include "UntidyStore.h"

#include <OrvKit/CoreDataStackProvider.h>
#include <OrvKit/FileBasedModel.h>
#include <OrvKit/XcodeModelCompiler.h>
#include <support/base/GraphSnapshot.h>

#include <QCoreApplication>
#include <QFile>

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
using Testing::TestStore;

namespace {

// Points to the compiler program beside the test executable, whose folder Qt can tell only while a
// QCoreApplication exists.
class CompilerDelegate final : public ModelCompilerProvider {
public:
    std::shared_ptr<ModelCompiler> modelCompiler() override
    {
        return std::make_shared<XcodeModelCompiler>(
            QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + "/orvel-momc"));
    }
};

} // namespace

void UntidyStore::SetUp()
{
    // The fixture read temporaryPath when it was built, before this change, so TearDown() can put
    // the former folder back.
    qputenv("TMPDIR", store->folder().path().toLocal8Bit());
}

void UntidyStore::TearDown()
{
    qputenv("TMPDIR", temporaryPath.toLocal8Bit());
}

void UntidyStore::makeStore(const QString& modelSource, const std::map<QString, QStringList>& namesByEntity)
{
    store = std::make_unique<TestStore>(modelSource);
    for (const auto& [entity, names] : namesByEntity) {
        for (const QString& name : names)
            store->insert(entity, {{"name", name}});
    }
    store->save();
}

void UntidyStore::makeEmptyStore(const QString& modelSource)
{
    store = std::make_unique<TestStore>(modelSource);
    // A new file, so that no connection that the test store may still hold reads it.
    for (const QString side : {"", "-wal", "-shm"})
        QFile::remove(store->storePath() + side);
    // The temporary QFile closes at the end of the statement and leaves zero bytes, which SQLite
    // takes for an empty database.
    QFile(store->storePath()).open(QIODevice::WriteOnly);
}

void UntidyStore::open()
{
    ASSERT_EQ(reasonForNotOpening(), "");
}

QString UntidyStore::reasonForNotOpening()
{
    // The former stack goes before the model is written and the file is opened again.
    stack.reset();
    CompilerDelegate compiler;
    const auto model = std::make_shared<FileBasedModel>(defaultFileManager(), store->writeModelSource(), std::nullopt);
    // The model is given a plain pointer, so the delegate must stay alive while the wait below
    // runs.
    model->setModelCompilerDelegate(&compiler);
    std::optional<std::pair<StackRef, QString>> opened;
    CoreDataStackProvider(model, store->storeUrl()).provideCoreDataStack([&](StackRef made, const QString& reason) {
        opened = {std::move(made), reason};
    });
    // The wait ends once the callback has run, be it with a stack or with a null one and a reason.
    if (!eventually([&] { return opened.has_value(); }))
        return "The model compiler did not finish.";
    stack = opened->first;
    return stack ? QString() : opened->second;
}

ObjectRef UntidyStore::object(const QString& entity, const QString& name) const
{
    const auto* description = stack->model()->entityNamed(entity);
    // A linear search that gives the first match, so names should be unique within an entity.
    for (const ObjectRef& each : stack->context()->fetch({.entity = description})) {
        if (each->value("name") == Value(name))
            return each;
    }
    throw Keel::ExceptionError("No " + entity + " is named " + name + ".");
}

QString UntidyStore::nameAt(const QString& entity, const QString& name, const QString& relationship) const
{
    const Value related = object(entity, name)->value(relationship);
    const ObjectRef target = related.object();
    // An empty string stands for no target; a target that exists must have a string as its name.
    return target ? *target->value("name").getIf<QString>() : QString();
}

void UntidyStore::saveReopenAndCompare()
{
    // The snapshot is taken before the save and dumped after it, and both come before open()
    // replaces the stack.
    const GraphSnapshot held(stack->context());
    stack->context()->save();
    const GraphDump expected = held.dump();
    open();
    EXPECT_EQ(GraphSnapshot(stack->context()).dump().firstDifferenceFrom(expected), std::nullopt);
}

void UntidyStore::reopenAndCompare()
{
    // Nothing is saved here, so an edit still pending in the context would show as a difference.
    const GraphDump shown = GraphSnapshot(stack->context()).dump();
    open();
    EXPECT_EQ(GraphSnapshot(stack->context()).dump().firstDifferenceFrom(shown), std::nullopt);
}

Rows UntidyStore::pairs(const QString& table, const QString& column, const QString& otherTable) const
{
    // The left join keeps rows whose column is null or names no row, and gives them a null second
    // name.
    return store->sql(QString("SELECT t.ZNAME, o.ZNAME FROM %1 t LEFT JOIN %3 o ON o.Z_PK = t.%2 ORDER BY 1")
                          .arg(table, column, otherTable));
}

QStringList UntidyStore::columnsOf(const QString& table) const
{
    QStringList names;
    for (const auto& row : store->sql("SELECT name FROM pragma_table_info('" + table + "')"))
        names << *row.at(0).getIf<QString>();
    return names;
}
