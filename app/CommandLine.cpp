/*
 * Turns the arguments into the canonical locations of a model and a store, or into nothing when
 * there are none. Bad arguments end the process in refuse(), so a caller that gets locations knows
 * that both files existed.
 */
#include "CommandLine.h"

#include <Logbook/Logger.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdlib>

namespace App {

namespace {

[[noreturn]] void refuse(const QString& reason)
{
    Logbook::logbook().write("orvel: " + reason);
    std::exit(EXIT_FAILURE);
}

/// The same for every way of writing the path, so that a project is found again.
QUrl locationOf(const QString& path)
{
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    if (canonicalPath.isEmpty())
        refuse("there is no file “" + path + "”");
    return QUrl::fromLocalFile(canonicalPath);
}

} // namespace

std::optional<Locations> readCommandLine(int argc, char** argv)
{
    // Qt allows one application object at a time, so this one must be gone on return, before
    // main() makes its QApplication.
    const QCoreApplication withoutDisplay(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Browse and edit Core Data stores. Without arguments, shows your projects.");
    parser.addOption({{"h", "help"}, "Displays this help."});
    parser.addVersionOption();
    // The two half brackets join in the usage line to “[MODEL STORE]”: both or neither.
    parser.addPositionalArgument("MODEL", "A compiled model, a model source, or a folder that holds some.", "[MODEL");
    parser.addPositionalArgument("STORE", "The SQLite store. An empty file becomes a new store.", "STORE]");
    // Ends the program on an unknown option or --version. Help is an ordinary option here, so it
    // is tested afterwards.
    parser.process(withoutDisplay);
    if (parser.isSet("help"))
        parser.showHelp();

    const QStringList paths = parser.positionalArguments();
    if (paths.isEmpty())
        return std::nullopt;
    if (paths.size() != 2)
        refuse("give a model and a store, or neither; see --help");
    return Locations{locationOf(paths[0]), locationOf(paths[1])};
}

} // namespace App
