#pragma once

#include "Database.h"

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <thread>

namespace Persistence {

/// While it lives, the statements on a connection cannot run for ever: each has a limit of instructions, and all of
/// them together one budget of processor time, counted from the start of each. One instruction of a trigger can take
/// many seconds, and SQLite can stop a statement only between instructions, at a jump. So the budget also stops
/// before the next step of a trigger once what is left of it is less than the longest stretch that it could not
/// stop, and a watchdog interrupts the statement that is running once the budget is spent. Either way SQLite may then
/// take little more memory than it holds, so that the slow instruction that comes next fails at once, as nearly every
/// slow one begins by taking memory for its result.
class TriggerBudget {
public:
    explicit TriggerBudget(Database& database);
    TriggerBudget(const TriggerBudget&) = delete;
    TriggerBudget& operator=(const TriggerBudget&) = delete;
    ~TriggerBudget();

    /// The trigger that was running when a statement was stopped for taking too long. Empty if none was.
    std::optional<QString> stoppedTrigger() const;

private:
    static constexpr std::clock_t notRunning = -1;

    static int traced(unsigned event, void* budget, void* statement, void* detail);
    static int isSpent(void* budget);
    void startStatement();
    void endStatement();
    /// At each point where the budget can act: notes how long the stretch since the last one was, and tells whether
    /// the rest of the budget cannot pay for another as long as the longest.
    bool canGoOn();
    std::clock_t charged() const;
    void watch();
    void interrupt();
    void restrictMemory();
    void releaseMemory();

    Database& _database;
    /// On the connection's thread only.
    int _progressCalls = 0;
    QString _trigger;
    std::clock_t _lastPoint = 0;
    std::clock_t _longestStretch = 0;
    /// Shared with the watchdog.
    std::atomic<std::clock_t> _statementStart{notRunning};
    std::atomic<std::clock_t> _used{0};
    std::atomic<bool> _hasRunOut{false};
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _isDone = false;
    /// The limit of SQLite's heap before it was restricted.
    std::mutex _memoryMutex;
    std::optional<qint64> _formerHeapLimit;
    std::thread _watchdog;
};

} // namespace Persistence
