#pragma once

#include "Database.h"

#include <ctime>
#include <set>

namespace Persistence {

/// Adds text_matches(matcher, value), which is false for anything but a text, and key_is_listed(keys, key), which
/// tells whether a key is one of those that keyList() wrote.
void registerTextMatching(Database& database);

/// The keys, which must be sorted, as key_is_listed() reads them: the first key, then one bit for each from there.
QByteArray keyList(const std::vector<qint64>& keys);

/// While it lives, the store's triggers can run on the connection, but not for ever.
class TriggerSupport {
public:
    /// Entity number and primary key.
    using AffectedRows = std::set<std::pair<qint64, qint64>>;

    /// What the statement that is running has used up.
    struct Progress {
        int calls = 0;
        std::clock_t start = 0;
    };

    explicit TriggerSupport(Database& database);
    TriggerSupport(const TriggerSupport&) = delete;
    TriggerSupport& operator=(const TriggerSupport&) = delete;
    ~TriggerSupport();

    /// The rows in which triggers have set a derived attribute.
    const AffectedRows& affectedRows() const { return _affectedRows; }

private:
    Database& _database;
    AffectedRows _affectedRows;
    Progress _progressOfStatement;
};

} // namespace Persistence
