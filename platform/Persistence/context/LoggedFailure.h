#pragma once

#include <Logbook/Logger.h>
#include <Persistence/values/NSError.h>

namespace Persistence {

/// Runs the work. An NSError that it throws is logged, after a sentence on what failed, and thrown on.
template <typename Work>
auto withFailureLogged(const QString& whatFailed, const Work& work)
{
    try {
        return work();
    } catch (const NSError& error) {
        Logbook::logbook().write(whatFailed + ' ' + error.message());
        throw;
    }
}

} // namespace Persistence
