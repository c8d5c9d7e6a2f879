#pragma once

// The only ways in which names and lists of keys get into SQL.

#include <QString>

#include <vector>

namespace Persistence::Sql {

/// The name of a table, column, index or trigger.
QString identifier(QString name);
/// The name that an identifier() stands for.
QString nameIn(const QString& identifier);
/// A text inside a trigger, where nothing can be bound.
QString literal(QString text);

/// The value to bind to the parameter of keysIn().
QString keyList(const std::vector<qint64>& keys);
/// A subquery that gives the keys bound to the parameter, however many they are.
QString keysIn(const QString& parameter);

} // namespace Persistence::Sql
