/*
 * Prints the message with its place to stderr, then aborts without unwinding.
 */
#include "Fatal.h"

#include <cstdio>
#include <cstdlib>

namespace Keel {

void fatal(const QString& message, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: Fatal error: %s\n", file, line, qUtf8Printable(message));
    std::abort();
}

} // namespace Keel
