#pragma once

#include <QString>

#include <memory>

namespace Persistence {

/// A pattern in ICU's syntax that whole texts are matched against. Patterns come from model files, so a match runs
/// within limits of time and memory.
class RegularExpression {
public:
    /// Throws an NSError for a malformed pattern.
    RegularExpression(const QString& pattern, Qt::CaseSensitivity sensitivity);
    ~RegularExpression();

    /// Throws an NSError when it runs into a limit.
    bool matches(const QString& text) const;

private:
    struct Engine;

    QString _pattern;
    std::unique_ptr<Engine> _engine;
};

} // namespace Persistence
