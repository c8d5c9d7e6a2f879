#include "OtherProgram.h"

#include <Keel/ExceptionError.h>

#include <QProcess>

namespace Testing {

namespace {

/// Runs the statements one by one, so that the rows of the last one can be printed.
constexpr const char* script = R"(
import json, sqlite3, sys
database = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=0)
rows, statement = [], ''
for character in sys.argv[2] + ';':
    statement += character
    if sqlite3.complete_statement(statement):
        if statement.strip(' ;\n'):
            rows = database.execute(statement).fetchall()
        statement = ''
print(json.dumps(rows))
)";

} // namespace

QString OtherProgram::run(const QString& path, const QString& statements)
{
    QProcess process;
    process.start("python3", {"-c", script, path, statements});
    if (!process.waitForFinished(60'000) || process.exitCode() != 0) {
        throw Keel::ExceptionError(
            QString("The other program failed: %1 %2").arg(process.readAllStandardError(), process.errorString()));
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace Testing
