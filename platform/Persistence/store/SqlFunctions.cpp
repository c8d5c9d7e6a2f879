#include "SqlFunctions.h"

#include <Keel/Date.h>
#include <Persistence/predicate/TextMatcher.h>

#include <sqlite3.h>

#include <cstring>

namespace Persistence {

namespace {

constexpr const char* reportingFunctions[] = {
    "NSCoreDataDATriggerUpdatedAffectedObjectValue",
    "NSCoreDataDATriggerInsertUpdatedAffectedObjectValue",
    "NSCoreDataTriggerUpdateAffectedObjectValue",
};

using Function = void (*)(sqlite3_context*, int, sqlite3_value**);

/// Who may call a function. The schema is trusted so that a store's triggers can use SQLite's virtual tables, so
/// every function of Orvel's is refused to the file's triggers and schema, but those that the platform registers for
/// the triggers it writes itself. They only note a row or give the time.
enum class Callers { OrvelOnly, StoreTriggersToo };

void setFunction(Database& database, const char* name, int argumentCount, Callers callers, Function function,
                 void* data = nullptr)
{
    const int flags = SQLITE_UTF8 | (callers == Callers::OrvelOnly ? SQLITE_DIRECTONLY : SQLITE_INNOCUOUS);
    sqlite3_create_function(database.handle(), name, argumentCount, flags, data, function, nullptr, nullptr);
}

void textMatches(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const auto* matcher = static_cast<TextMatcher*>(sqlite3_value_pointer(arguments[0], Statement::matcherType));
    if (!matcher || sqlite3_value_type(arguments[1]) != SQLITE_TEXT)
        return sqlite3_result_int(context, 0);

    // As a blob, because asking for a text would copy it to add a terminator.
    const auto* text = static_cast<const char*>(sqlite3_value_blob(arguments[1]));
    try {
        sqlite3_result_int(context,
                           matcher->matchesUtf8(text ? std::string_view(text, sqlite3_value_bytes(arguments[1])) : ""));
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

void keyIsListed(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const auto size = qint64(sqlite3_value_bytes(arguments[0]));
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_value_blob(arguments[0]));
    qint64 first = 0;
    if (size < qint64(sizeof first))
        return sqlite3_result_int(context, 0);
    std::memcpy(&first, bytes, sizeof first);
    // Subtracting in unsigned arithmetic cannot overflow, and puts keys below the first far above the last.
    const quint64 offset = quint64(sqlite3_value_int64(arguments[1])) - quint64(first);
    const quint64 byte = offset / 8 + sizeof first;
    sqlite3_result_int(context, byte < quint64(size) && (bytes[byte] >> (offset % 8) & 1));
}

void textLength(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) != SQLITE_TEXT)
        return sqlite3_result_null(context);
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_value_blob(arguments[0]));
    const int size = sqlite3_value_bytes(arguments[0]);
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), size);
    // Rare, and read as a string reads it, with a replacement for each sequence that is not UTF-8.
    if (!text.isValidUtf8())
        return sqlite3_result_null(context);
    qint64 length = 0;
    for (int index = 0; index < size; ++index) {
        // A character outside the first plane takes two units, and a continuation byte none.
        length += (bytes[index] & 0xC0) != 0x80;
        length += bytes[index] >= 0xF0;
    }
    sqlite3_result_int64(context, length);
}

/// The rows that it reports are known from SQLite, whatever wrote them (see TriggerWrites): the call only has to
/// succeed.
void reportAffectedRow(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_null(context);
}

void currentDate(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_double(context, Keel::Date::now().timeIntervalSinceReferenceDate);
}

} // namespace

void registerTextMatching(Database& database)
{
    setFunction(database, "text_matches", 2, Callers::OrvelOnly, textMatches);
    setFunction(database, "key_is_listed", 2, Callers::OrvelOnly, keyIsListed);
    setFunction(database, "text_length", 1, Callers::OrvelOnly, textLength);
}

QByteArray keyList(const std::vector<qint64>& keys)
{
    if (keys.empty())
        return {};
    const qint64 first = keys.front();
    QByteArray list(qsizetype(sizeof first + (quint64(keys.back()) - quint64(first)) / 8 + 1), '\0');
    std::memcpy(list.data(), &first, sizeof first);
    for (const qint64 key : keys) {
        const quint64 offset = quint64(key) - quint64(first);
        list[qsizetype(offset / 8 + sizeof first)] |= char(1 << (offset % 8));
    }
    return list;
}

TriggerSupport::TriggerSupport(Database& database)
    : _database(database)
    , _budget(database)
{
    for (const char* name : reportingFunctions)
        setFunction(database, name, 5, Callers::StoreTriggersToo, reportAffectedRow);
    setFunction(database, "NSCoreDataNow", 0, Callers::StoreTriggersToo, currentDate);
}

TriggerSupport::~TriggerSupport()
{
    for (const char* name : reportingFunctions)
        setFunction(_database, name, 5, Callers::StoreTriggersToo, nullptr);
}

} // namespace Persistence
