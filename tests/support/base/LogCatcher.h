#pragma once

#include "Environment.h"

#include <Logbook/Logger.h>

#include <QStringList>

namespace Testing {

/// Collects the lines that are logged while it lives.
class LogCatcher {
public:
    LogCatcher() = default;
    LogCatcher(const LogCatcher&) = delete;
    LogCatcher& operator=(const LogCatcher&) = delete;

    const QStringList& lines() const { return _lines; }
    /// All of them, in the form that GoogleTest's string matchers take.
    std::string text() const { return _lines.join('\n').toStdString(); }

private:
    QStringList _lines;
    Keel::Subscription _subscription =
        Logbook::logbook().lines().subscribe([this](const QString& line) { _lines.append(line); });
};

} // namespace Testing
