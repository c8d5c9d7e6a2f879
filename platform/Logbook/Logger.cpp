/*
 * Cleans each line, prints it to standard error, then publishes the same cleaned text through one
 * shared logger.
 */
#include "Logger.h"

#include <cstdio>

namespace Logbook {

void Logger::write(QString line)
{
    for (QChar& character : line) {
        if (character.category() == QChar::Other_Control)
            character = u' ';
    }
    std::fprintf(stderr, "%s\n", qUtf8Printable(line));
    _lines.publish(line);
}

Logger& logbook()
{
    static Logger logger;
    return logger;
}

} // namespace Logbook
