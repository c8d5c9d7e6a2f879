// orvel-momc compiles a model source into a .mom file. It stands in for the developer tools' command runner, which
// is why its first argument names the tool to run.

#include <Keel/ExceptionError.h>
#include <Logbook/Logger.h>
#include <Persistence/model/ModelArchive.h>
#include <Persistence/model/ModelSource.h>

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdlib>

namespace {

/// The destination appears whole or not at all.
void write(const QByteArray& data, const QString& destination)
{
    QSaveFile file(destination);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw Keel::ExceptionError(QStringLiteral("%1 cannot be written: %2.").arg(destination, file.errorString()));
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4 || arguments[1] != u"momc") {
        Logbook::logbook().write(QStringLiteral("Usage: orvel-momc momc SOURCE.xcdatamodel DESTINATION.mom"));
        return EXIT_FAILURE;
    }

    const QString& source = arguments[2];
    try {
        write(Persistence::archivedModel(*Persistence::modelFromSource(source)), arguments[3]);
        return EXIT_SUCCESS;
    } catch (const Keel::ExceptionError& error) {
        Logbook::logbook().write(QStringLiteral("The model at %1 cannot be compiled. %2").arg(source, error.message()));
        return EXIT_FAILURE;
    }
}
