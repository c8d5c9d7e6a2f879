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
/// many seconds, so a watchdog interrupts the statement that is running once the budget is spent.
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
    std::clock_t charged() const;
    void watch();
    void interrupt();

    Database& _database;
    /// Of the statement that is running, on the connection's thread only.
    int _progressCalls = 0;
    QString _trigger;
    /// Shared with the watchdog.
    std::atomic<std::clock_t> _statementStart{notRunning};
    std::atomic<std::clock_t> _used{0};
    std::atomic<bool> _hasRunOut{false};
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _isDone = false;
    std::thread _watchdog;
};

} // namespace Persistence
