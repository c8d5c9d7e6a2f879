/*
 * Forks the test, runs the given work in the child and tells the parent how it ended. Only the
 * parent returns from the constructor; the child leaves through _exit once the work returns or
 * throws a std::exception.
 */
#include "ChildProcess.h"

#include <Keel/ExceptionError.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <iostream>

namespace Testing {

ChildProcess::ChildProcess(const std::function<void()>& work)
    : _id(fork())
{
    if (_id < 0)
        throw Keel::ExceptionError("Cannot start a child process.");
    if (_id > 0)
        return;

    // The kernel kills the child when its parent dies, so a crashed test leaves no process behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    try {
        work();
        // _exit skips the exit handlers and static destructors that the child inherited from the
        // test.
        _exit(EXIT_SUCCESS);
    } catch (const std::exception& error) {
        std::cerr << "The child process failed: " << error.what() << '\n';
        _exit(EXIT_FAILURE);
    }
}

ChildProcess::~ChildProcess()
{
    if (_id > 0) {
        kill(_id, SIGKILL);
        wait();
    }
}

ChildProcess::Outcome ChildProcess::wait()
{
    int status = 0;
    // Setting the id to 0 keeps the destructor from killing or awaiting a process that has already
    // been reaped.
    waitpid(std::exchange(_id, 0), &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return Outcome::Killed;
    return status == 0 ? Outcome::Returned : Outcome::Failed;
}

} // namespace Testing
