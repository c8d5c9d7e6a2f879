#pragma once

#include <Loom/TableView.h>
#include <Rodoriz/DefaultRodorizAppDelegate.h>
#include <Rodoriz/RodorizApp.h>
#include <support/base/Environment.h>
#include <support/base/TestStore.h>
#include <support/widgets/Finding.h>
#include <support/widgets/Input.h>
#include <support/widgets/Windows.h>

#include <QMainWindow>

namespace Testing {

/// The shell as a host sets it up, with a project store of its own and the files of a small library to open:
/// Ann wrote One and Two, and Bob wrote nothing. An author's columns are name and books; a book's title, author and
/// the other books. Shelf is abstract.
class Shell : public testing::Test {
protected:
    using RodorizWC = Rodoriz::RodorizWC;

    struct Delegate final : Rodoriz::DefaultRodorizAppDelegate {
        QUrl commandRunner;

        std::shared_ptr<OrvKit::ModelCompiler> modelCompiler() override;
    };

    /// The model must have the entities, attributes and relationships that the small library uses.
    explicit Shell(const char* model = libraryModel);
    ~Shell() override;

    static const char* const libraryModel;

    /// Drops the application and the project store, and makes both anew from the same file.
    void restart();
    QString projectStorePath() const { return library.folder().path("Projects.sqlite"); }

    /// The project "Library", with the compiled model and the store.
    Cabinet::SBProject addProject();
    /// Active, and with the Editor menu in its menu bar.
    RodorizWC& newWindow();
    /// A new window that shows the authors. Makes the project when there is none.
    RodorizWC& openLibrary();

    /// The navigator's table. Null on the picker and on a to-one page.
    static Loom::TableView* table(RodorizWC& window);
    static QStringList column(RodorizWC& window, int index);
    static void renameFirstAuthor(RodorizWC& window, const QString& name);
    /// The title, the message and the informative text of the alert that is open, a line each.
    static QString alertText();
    QStringList storedNames() const;

    TestStore library;
    Delegate delegate;
    std::unique_ptr<Rodoriz::RodorizApp> app;
};

} // namespace Testing
