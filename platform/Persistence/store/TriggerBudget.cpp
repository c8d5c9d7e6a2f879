#include "TriggerBudget.h"

#include <sqlite3.h>

namespace Persistence {

namespace {

constexpr int instructionsPerProgressCall = 1000;
/// A few seconds' worth, and far more than any statement of a save needs.
constexpr int progressLimit = 100'000;
/// For all the statements of a save together, with triggers whose instructions are few but slow. In processor time,
/// which a slow disk does not use up.
constexpr std::clock_t timeLimit = 20 * CLOCKS_PER_SEC;
constexpr std::chrono::milliseconds watchInterval{50};

} // namespace

TriggerBudget::TriggerBudget(Database& database)
    : _database(database)
{
    sqlite3_trace_v2(database.handle(), SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, traced, this);
    sqlite3_progress_handler(database.handle(), instructionsPerProgressCall, isSpent, this);
    _watchdog = std::thread([this] { watch(); });
}

TriggerBudget::~TriggerBudget()
{
    {
        const std::scoped_lock lock(_mutex);
        _isDone = true;
    }
    _wake.notify_one();
    _watchdog.join();
    sqlite3_progress_handler(_database.handle(), 0, nullptr, nullptr);
    sqlite3_trace_v2(_database.handle(), 0, nullptr, nullptr);
}

std::optional<QString> TriggerBudget::stoppedTrigger() const
{
    return _hasRunOut ? std::optional(_trigger) : std::nullopt;
}

int TriggerBudget::traced(unsigned event, void* budget, void*, void* detail)
{
    auto& self = *static_cast<TriggerBudget*>(budget);
    if (event == SQLITE_TRACE_PROFILE) {
        self.endStatement();
        return 0;
    }
    // A trigger is traced too, as a comment that names it, and so is each of its steps.
    if (const QString text = QString::fromUtf8(static_cast<const char*>(detail)); text.startsWith("--")) {
        if (const QString mark = "-- TRIGGER "; text.startsWith(mark))
            self._trigger = text.mid(mark.size()).trimmed();
        return 0;
    }
    self.startStatement();
    return 0;
}

int TriggerBudget::isSpent(void* budget)
{
    auto& self = *static_cast<TriggerBudget*>(budget);
    if (++self._progressCalls > progressLimit || self.charged() > timeLimit)
        self._hasRunOut = true;
    return self._hasRunOut;
}

void TriggerBudget::startStatement()
{
    endStatement();
    _progressCalls = 0;
    _statementStart = std::clock();
    // An interruption of the statement before, whose last slow instruction ended it, was lost when it ended.
    if (charged() > timeLimit)
        interrupt();
}

void TriggerBudget::endStatement()
{
    if (const std::clock_t start = _statementStart.exchange(notRunning); start != notRunning)
        _used += std::clock() - start;
}

std::clock_t TriggerBudget::charged() const
{
    const std::clock_t start = _statementStart;
    return _used + (start == notRunning ? 0 : std::clock() - start);
}

void TriggerBudget::watch()
{
    std::unique_lock lock(_mutex);
    while (!_wake.wait_for(lock, watchInterval, [this] { return _isDone; })) {
        if (charged() > timeLimit && _statementStart != notRunning)
            interrupt();
    }
}

void TriggerBudget::interrupt()
{
    _hasRunOut = true;
    // Stops the statement at its next jump. The one that runs cannot be stopped.
    sqlite3_interrupt(_database.handle());
}

} // namespace Persistence
