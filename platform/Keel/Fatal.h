#pragma once

#include <QString>

namespace Keel {

/// Stops the program over a programming error, naming the caller's file and line. Release builds too.
/// Nothing that a user or a file can bring about may end here.
[[noreturn]] void fatal(const QString& message, const char* file = __builtin_FILE(), int line = __builtin_LINE());

/// Stops the program unless the condition holds.
inline void precondition(bool condition, const char* message, const char* file = __builtin_FILE(),
                         int line = __builtin_LINE())
{
    if (!condition)
        fatal(QString::fromUtf8(message), file, line);
}

} // namespace Keel
