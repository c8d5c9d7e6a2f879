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
/// What SQLite may take beyond what it holds once a statement is stopped: enough to roll the statement back, far too
/// little for a slow instruction's result.
constexpr qint64 memoryToStop = 16 << 20;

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
    releaseMemory();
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
    // A trigger is traced too, as a comment that names it, and so is each of its steps: the last points before their
    // instructions run.
    if (const QString text = QString::fromUtf8(static_cast<const char*>(detail)); text.startsWith("--")) {
        if (const QString mark = "-- TRIGGER "; text.startsWith(mark))
            self._trigger = text.mid(mark.size()).trimmed();
        if (!self.canGoOn())
            self.interrupt();
        return 0;
    }
    self.startStatement();
    return 0;
}

int TriggerBudget::isSpent(void* budget)
{
    auto& self = *static_cast<TriggerBudget*>(budget);
    if (++self._progressCalls > progressLimit || !self.canGoOn())
        self._hasRunOut = true;
    return self._hasRunOut;
}

void TriggerBudget::startStatement()
{
    endStatement();
    _progressCalls = 0;
    _lastPoint = std::clock();
    _statementStart = _lastPoint;
    // An interruption of the statement before, whose last slow instruction ended it, was lost when it ended.
    if (charged() + _longestStretch > timeLimit)
        interrupt();
}

void TriggerBudget::endStatement()
{
    if (_statementStart == notRunning)
        return;
    canGoOn();
    _used += std::clock() - _statementStart.exchange(notRunning);
    releaseMemory();
}

bool TriggerBudget::canGoOn()
{
    const std::clock_t now = std::clock();
    _longestStretch = std::max(_longestStretch, now - _lastPoint);
    _lastPoint = now;
    return charged() + _longestStretch <= timeLimit;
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
    // Stops the statement at its next jump.
    sqlite3_interrupt(_database.handle());
    restrictMemory();
}

void TriggerBudget::restrictMemory()
{
    const std::scoped_lock lock(_memoryMutex);
    if (_formerHeapLimit)
        return;
    const qint64 limit = sqlite3_hard_heap_limit64(-1);
    const qint64 restricted = sqlite3_memory_used() + memoryToStop;
    _formerHeapLimit = limit;
    if (limit == 0 || restricted < limit)
        sqlite3_hard_heap_limit64(restricted);
}

void TriggerBudget::releaseMemory()
{
    const std::scoped_lock lock(_memoryMutex);
    if (const auto limit = std::exchange(_formerHeapLimit, std::nullopt))
        sqlite3_hard_heap_limit64(*limit);
}

} // namespace Persistence
