#pragma once

// What plain SQLite and a plain table need for the same work, in milliseconds.

#include "ItemStore.h"
#include "RuledStore.h"

class QTableView;

namespace Bench {

/// Three letters that few items have.
inline const QString searchText = QStringLiteral("xyz");

struct FilterFloor {
    double milliseconds = 0;
    int rows = 0;
};

double sortFloor(const ItemStore& store);
FilterFloor filterFloor(const ItemStore& store);
double saveFloor(const ItemStore& store, const std::vector<qint64>& keys);
/// The same for the articles.
double saveFloor(const RuledStore& store, const std::vector<qint64>& keys);
double deleteFloor(const ItemStore& store, const std::vector<qint64>& keys);
/// Takes every item off the shelf in one statement, and puts them back untimed.
double unassignFloor(const ItemStore& store);
/// For one page of constant text, in a table with the size, rows and columns of the given one.
double scrollFloor(const QTableView& table);

/// Words in one line.
QString longText(int length);
/// For one key press at the end of the text in a plain editor of that size.
double longTextFloor(const QString& text, QSize size);

} // namespace Bench
