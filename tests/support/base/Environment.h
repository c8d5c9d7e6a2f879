#pragma once

#include <QString>

#include <functional>
#include <ostream>

/// Lets GoogleTest show a string as text.
void PrintTo(const QString& text, std::ostream* stream);

namespace Testing {

/// Gives every test the same locale and time zone, whatever the developer's are.
void fixEnvironment();

/// Runs what is waiting in the event loop, deferred deletions included.
void turnEventLoop();

/// Runs the event loop until the condition holds. False when it never does.
[[nodiscard]] bool eventually(const std::function<bool()>& condition);

} // namespace Testing
