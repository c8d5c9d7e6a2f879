#pragma once

#include "Database.h"

#include <ctime>
#include <set>

namespace Persistence {

/// Adds text_matches(matcher, value), which is false for anything but a text, key_is_listed(keys, key), which
/// tells whether a key is one of those that keyList() wrote, and text_length(value), the length of a text as the
/// `length` of a string counts it, in UTF-16 units, which is NULL for anything but a text in valid UTF-8.
void registerTextMatching(Database& database);

/// The keys, which must be sorted, as key_is_listed() reads them: the first key, then one bit for each from there.
QByteArray keyList(const std::vector<qint64>& keys);

/// While it lives, the store's triggers can run on the connection, but not for ever: each statement has a limit, and
/// all of them together have one budget of time.
class TriggerSupport {
public:
    /// Entity number and primary key.
    using AffectedRows = std::set<std::pair<qint64, qint64>>;

    /// What the statements have used up.
    struct Progress {
        /// Of the statement that is running.
        int calls = 0;
        std::clock_t start = 0;
        std::clock_t latest = 0;
        /// By the statements before it.
        std::clock_t used = 0;
        /// The one that ran last.
        QString trigger;
        bool hasRunOut = false;
    };

    explicit TriggerSupport(Database& database);
    TriggerSupport(const TriggerSupport&) = delete;
    TriggerSupport& operator=(const TriggerSupport&) = delete;
    ~TriggerSupport();

    /// The rows in which triggers have set a derived attribute.
    const AffectedRows& affectedRows() const { return _affectedRows; }
    /// The trigger that was running when a statement was stopped for taking too long. Empty if none was.
    std::optional<QString> stoppedTrigger() const;

private:
    Database& _database;
    AffectedRows _affectedRows;
    Progress _progress;
};

} // namespace Persistence
