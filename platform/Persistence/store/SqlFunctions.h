#pragma once

#include "Database.h"
#include "TriggerBudget.h"

namespace Persistence {

/// Adds text_matches(matcher, value), which is false for anything but a text, key_is_listed(keys, key), which
/// tells whether a key is one of those that keyList() wrote, and text_length(value), the length of a text as the
/// `length` of a string counts it, in UTF-16 units, which is NULL for anything but a text in valid UTF-8.
void registerTextMatching(Database& database);

/// The keys, which must be sorted, as key_is_listed() reads them: the first key, then one bit for each from there.
QByteArray keyList(const std::vector<qint64>& keys);

/// While it lives, the store's triggers can run on the connection, within a budget, and call the functions that the
/// platform writes into count triggers.
class TriggerSupport {
public:
    explicit TriggerSupport(Database& database);
    TriggerSupport(const TriggerSupport&) = delete;
    TriggerSupport& operator=(const TriggerSupport&) = delete;
    ~TriggerSupport();

    /// The trigger that was running when a statement was stopped for taking too long. Empty if none was.
    std::optional<QString> stoppedTrigger() const { return _budget.stoppedTrigger(); }

private:
    Database& _database;
    TriggerBudget _budget;
};

} // namespace Persistence
