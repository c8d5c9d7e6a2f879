#pragma once

#include <sys/types.h>

#include <functional>

namespace Testing {

/// Runs a function in a fork of the test. SQLite's locks do not survive a fork, so the function may use only stores
/// that are closed at that moment. A child that is still running in the end is killed.
class ChildProcess {
public:
    enum class Outcome { Returned, Failed, Killed };

    explicit ChildProcess(const std::function<void()>& work);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    Outcome wait();

private:
    pid_t _id;
};

} // namespace Testing
