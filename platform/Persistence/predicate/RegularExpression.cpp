/*
 * Matches whole texts with ICU under a deadline and a cap on backtracking memory. The constructor
 * compiles the pattern once; each call of matches() gives the same matcher a new text and a new
 * deadline. That changes the engine although matches() is const, so two threads must not use one
 * object at the same time.
 */
#include "RegularExpression.h"

#include <Persistence/values/NSError.h>

#include <QDeadlineTimer>

#include <unicode/regex.h>

namespace Persistence {

namespace {

constexpr std::chrono::seconds timeLimit(1);
// In bytes: 64 MiB.
constexpr int stackLimit = 64 << 20;

icu::UnicodeString toUnicodeString(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.constData()), int(text.size())};
}

// ICU calls this from time to time during a match. False stops the match with a failure status,
// which matches() turns into an NSError.
UBool hasTimeLeft(const void* deadline, int32_t)
{
    return !static_cast<const QDeadlineTimer*>(deadline)->hasExpired();
}

} // namespace

struct RegularExpression::Engine {
    Engine(const QString& pattern, uint32_t flags, UErrorCode& status)
        : matcher(toUnicodeString(pattern), flags, status)
    {
        matcher.setStackLimit(stackLimit, status);
        matcher.setMatchCallback(hasTimeLeft, &deadline, status);
    }

    /// The matcher points at both.
    icu::UnicodeString text;
    QDeadlineTimer deadline;
    icu::RegexMatcher matcher;
};

RegularExpression::RegularExpression(const QString& pattern, Qt::CaseSensitivity sensitivity)
    : _pattern(pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    const uint32_t flags = UREGEX_DOTALL | (sensitivity == Qt::CaseInsensitive ? UREGEX_CASE_INSENSITIVE : 0);
    _engine = std::make_unique<Engine>(pattern, flags, status);
    // One check is enough for all the steps, as ICU functions do nothing once the status is a
    // failure.
    if (U_FAILURE(status))
        throw NSError(NSCoreDataError, QString("The regular expression “%1” is malformed.").arg(pattern));
}

RegularExpression::~RegularExpression() = default;

bool RegularExpression::matches(const QString& text) const
{
    UErrorCode status = U_ZERO_ERROR;
    // The matcher refers to the text without copying it, so a temporary would not do.
    _engine->text = toUnicodeString(text);
    _engine->deadline.setRemainingTime(timeLimit);
    const bool isMatch = _engine->matcher.reset(_engine->text).matches(status);
    if (U_FAILURE(status)) {
        throw NSError(NSCoreDataError,
                      QString("The regular expression “%1” takes too much time or memory.").arg(_pattern));
    }
    return isMatch;
}

} // namespace Persistence
