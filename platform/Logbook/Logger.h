#pragma once

#include <Keel/Publisher.h>

#include <QString>

namespace Logbook {

/// Writes lines to the standard error stream. The program keeps no log file.
class Logger {
public:
    /// Control characters become spaces: messages quote untrusted files, and must stay one harmless line.
    void write(QString line);

    /// Every line, as it is written.
    const Keel::Publisher<QString>& lines() const { return _lines; }

private:
    Keel::Publisher<QString> _lines;
};

/// The global logger.
Logger& logbook();

} // namespace Logbook
