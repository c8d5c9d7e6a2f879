/*
 * Quotes names and texts by doubling the quotes inside them, and passes keys as one JSON array, so
 * that a single parameter holds any number of them.
 */
#include "Sql.h"

namespace Persistence::Sql {

QString identifier(QString name)
{
    return '"' + name.replace('"', "\"\"") + '"';
}

QString nameIn(const QString& identifier)
{
    return identifier.mid(1, identifier.size() - 2).replace("\"\"", "\"");
}

QString literal(QString text)
{
    return '\'' + text.replace('\'', "''") + '\'';
}

QString keyList(const std::vector<qint64>& keys)
{
    QString list;
    for (const qint64 key : keys)
        list += QString::number(key) + ',';
    // Without keys there is nothing to chop, and the result is [].
    list.chop(1);
    return '[' + list + ']';
}

QString keysIn(const QString& parameter)
{
    return "(SELECT value FROM json_each(" + parameter + "))";
}

} // namespace Persistence::Sql
