#pragma once

#include <QUrl>

#include <optional>

namespace App {

/// The two files of a project, as absolute locations.
struct Locations {
    QUrl model;
    QUrl store;
};

/// The project that the arguments name, if they name one. It needs no display.
/// Ends the program after --help and --version, and after saying what is wrong with the arguments.
std::optional<Locations> readCommandLine(int argc, char** argv);

} // namespace App
