/*
 * Sets up a small library store, a project store and the application that the window tests run on.
 * The constructor fills and saves the library before restart() builds the application, which the
 * window helpers need. Those helpers work through the widgets, as a user would, while
 * storedNames() asks the file by SQL, so a test can tell what is shown from what is saved.
 */
#include "Shell.h"

#include <OrvKit/XcodeModelCompiler.h>
#include <Rodoriz/ProjectRecords.h>

#include <QMenuBar>

namespace Testing {

using Persistence::ObjectRef;

// The limit of 12 on the name lets a test provoke a refused save. "others" fetches the books
// except the one it is asked from: for One, that is Two.
const char* const Shell::libraryModel = R"(
<entity name="Author">
    <attribute name="name" attributeType="String" defaultValueString="New" maxValueString="12"/>
    <relationship name="books" optional="YES" toMany="YES" deletionRule="Nullify" destinationEntity="Book"
                  inverseName="author"/>
</entity>
<entity name="Book">
    <attribute name="title" optional="YES" attributeType="String"/>
    <relationship name="author" optional="YES" deletionRule="Nullify" destinationEntity="Author" inverseName="books"/>
    <fetchedProperty name="others" optional="YES">
        <fetchRequest name="request" entity="Book" predicateString="SELF != $FETCH_SOURCE"/>
    </fetchedProperty>
</entity>
<entity name="Shelf" isAbstract="YES">
    <attribute name="label" optional="YES" attributeType="String"/>
</entity>)";

std::shared_ptr<OrvKit::ModelCompiler> Shell::Delegate::modelCompiler()
{
    // Reads commandRunner at each call, so a test can set it after the fixture is built.
    return std::make_shared<OrvKit::XcodeModelCompiler>(commandRunner);
}

Shell::Shell(const char* model)
    : library(model)
{
    const ObjectRef ann = library.insert("Author", {{"name", "Ann"}});
    library.insert("Author", {{"name", "Bob"}});
    library.insert("Book", {{"title", "One"}, {"author", ann}});
    library.insert("Book", {{"title", "Two"}, {"author", ann}});
    library.save();
    restart();
}

Shell::~Shell()
{
    // The members are destroyed only after this body, so the application goes and the event loop
    // turns while the delegate and the library still exist.
    app.reset();
    turnEventLoop();
}

void Shell::restart()
{
    // The old application goes before its store is replaced. The delegate gets the new store
    // first, because setStore() below takes it from there.
    app.reset();
    turnEventLoop();
    delegate.setStore(Cabinet::Store::open(projectStorePath()));
    app = std::make_unique<Rodoriz::RodorizApp>();
    app->delegate = &delegate;
    app->setStore(delegate.store());
}

Cabinet::SBProject Shell::addProject()
{
    auto project = app->store()->makeProject();
    project.setTitle("Library");
    project.setModelUrl(library.writeCompiledModel());
    project.setStoreUrl(library.storeUrl());
    // Without this the record would not be in the file that restart() opens again.
    app->store()->save();
    return project;
}

Shell::RodorizWC& Shell::newWindow()
{
    RodorizWC& window = app->makeNewWindowController();
    QMenuBar& menuBar = *window.window()->menuBar();
    app->configureMainMenuIfNeeded(menuBar, *menuBar.addMenu("Help"));
    window.window()->resize(1200, 600);
    activate(window.window());
    return window;
}

Shell::RodorizWC& Shell::openLibrary()
{
    // A second call adds no project, so both windows open the same library.
    if (app->store()->allProjects().empty())
        addProject();
    RodorizWC& window = newWindow();
    // No row is clicked first: the picker has to start with a project selected.
    clickButton(window.window(), "Open Project");
    return window;
}

Loom::TableView* Shell::table(RodorizWC& window)
{
    // On the picker nothing is being edited, and the navigator is not asked for its view.
    return window.rodorizVC().editing() ? find<Loom::TableView>(window.rodorizVC().navigator().view()) : nullptr;
}

QStringList Shell::column(RodorizWC& window, int index)
{
    QStringList texts;
    const Loom::TableView* objects = table(window);
    // Without a table the result is an empty list.
    for (int row = 0; objects && row < objects->numberOfRows(); ++row)
        texts << objects->cellText({row, index});
    return texts;
}

void Shell::renameFirstAuthor(RodorizWC& window, const QString& name)
{
    activate(window.window());
    enterCellText(table(window), 0, 0, name);
}

QString Shell::alertText()
{
    if (!openAlert())
        return {};
    const Loom::Alert& alert = openAlert()->alert();
    return alert.title + '\n' + alert.message + '\n' + alert.informativeText;
}

QStringList Shell::storedNames() const
{
    QStringList names;
    // Sorted by primary key, so a rename does not move a row: Ann stays before Bob.
    for (const auto& row : library.sql("SELECT ZNAME FROM ZAUTHOR ORDER BY Z_PK"))
        names << *row.front().getIf<QString>();
    return names;
}

} // namespace Testing
