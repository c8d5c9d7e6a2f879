#pragma once

#include "Database.h"
#include "StoreLayout.h"
#include "TriggerBudget.h"

#include <set>

struct sqlite3_context;
struct sqlite3_value;

namespace Persistence {

/// Adds text_matches(matcher, value), which is false for anything but a text, key_is_listed(keys, key), which
/// tells whether a key is one of those that keyList() wrote, and text_length(value), the length of a text as the
/// `length` of a string counts it, in UTF-16 units, which is NULL for anything but a text in valid UTF-8.
void registerTextMatching(Database& database);

/// The keys, which must be sorted, as key_is_listed() reads them: the first key, then one bit for each from there.
QByteArray keyList(const std::vector<qint64>& keys);

/// While it lives, the store's triggers can run on the connection, within a budget, and report the rows in which they
/// set a derived attribute.
class TriggerSupport {
public:
    /// Entity number and primary key.
    using AffectedRows = std::set<std::pair<qint64, qint64>>;

    TriggerSupport(Database& database, const StoreLayout& layout);
    TriggerSupport(const TriggerSupport&) = delete;
    TriggerSupport& operator=(const TriggerSupport&) = delete;
    ~TriggerSupport();

    /// The rows in which triggers have set a derived attribute: of entities of the model, and no more than the save
    /// has changed, since a count trigger changes each row that it reports.
    const AffectedRows& affectedRows() const { return _affectedRows; }
    /// The trigger that was running when a statement was stopped for taking too long. Empty if none was.
    std::optional<QString> stoppedTrigger() const { return _budget.stoppedTrigger(); }

private:
    static void reportAffectedRow(sqlite3_context* context, int, sqlite3_value** arguments);

    Database& _database;
    const StoreLayout& _layout;
    qint64 _changesBefore;
    AffectedRows _affectedRows;
    TriggerBudget _budget;
};

} // namespace Persistence
