/*
 * Times the least work that SQLite or a plain Qt widget needs for a task, as a bound to compare
 * the program with. The store floors open their connection before the clock starts, and the widget
 * floors show and paint their widget before it. The save and delete floors leave their changes in
 * the store, while unassignFloor() puts the shelf back itself.
 */
#include "Floors.h"

#include "PlainDatabase.h"
#include "Screen.h"
#include "Timing.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTest>

namespace Bench {

namespace {

// Gives the same text for each cell, so that scrolling measures the view's own work and no data
// access.
class ConstantModel final : public QAbstractTableModel {
public:
    ConstantModel(int rows, int columns)
        : _rows(rows)
        , _columns(columns)
    {}

    int rowCount(const QModelIndex&) const override { return _rows; }
    int columnCount(const QModelIndex&) const override { return _columns; }
    QVariant data(const QModelIndex&, int role) const override
    {
        return role == Qt::DisplayRole ? QStringLiteral("constant") : QVariant();
    }

private:
    int _rows;
    int _columns;
};

} // namespace

double sortFloor(const ItemStore& store)
{
    PlainDatabase database(store.storePath());
    return millisecondsOf([&] { database.run("SELECT Z_PK FROM ZITEM ORDER BY ZAUTHOR"); });
}

FilterFloor filterFloor(const ItemStore& store)
{
    // arg() fills each %1, which gives LIKE '%xyz%' four times. A row without a match has all four
    // columns compared.
    const QString sql = "SELECT Z_PK FROM ZITEM WHERE ZAUTHOR LIKE %1 OR ZCODE LIKE %1 OR ZSUMMARY LIKE %1 "
                        "OR ZTITLE LIKE %1";
    PlainDatabase database(store.storePath());
    FilterFloor floor;
    floor.milliseconds = millisecondsOf([&] { floor.rows = database.run(sql.arg("'%" + searchText + "%'")); });
    return floor;
}

// Z_OPT is Core Data's row version, which a save raises too.
double saveFloor(const ItemStore& store, const std::vector<qint64>& keys)
{
    PlainDatabase database(store.storePath());
    return millisecondsOf(
        [&] { database.runForEach("UPDATE ZITEM SET ZQUANTITY = 1, Z_OPT = Z_OPT + 1 WHERE Z_PK = ?", keys); });
}

double saveFloor(const RuledStore& store, const std::vector<qint64>& keys)
{
    PlainDatabase database(store.storePath());
    return millisecondsOf(
        [&] { database.runForEach("UPDATE ZARTICLE SET ZQUANTITY = 1, Z_OPT = Z_OPT + 1 WHERE Z_PK = ?", keys); });
}

// The rows stay deleted, so a measurement that needs them must have the store restored first.
double deleteFloor(const ItemStore& store, const std::vector<qint64>& keys)
{
    PlainDatabase database(store.storePath());
    return millisecondsOf([&] { database.runForEach("DELETE FROM ZITEM WHERE Z_PK = ?", keys); });
}

double unassignFloor(const ItemStore& store)
{
    PlainDatabase database(store.storePath());
    const double floor =
        millisecondsOf([&] { database.run("UPDATE ZITEM SET ZSHELF = NULL, Z_OPT = Z_OPT + 1 WHERE ZSHELF = 1"); });
    // The connection above is still open, but its statement has finished and holds no lock that
    // would block this one. The raised Z_OPT values remain.
    store.putEveryItemOnTheShelf();
    return floor;
}

double scrollFloor(const QTableView& table)
{
    ConstantModel model(table.model()->rowCount(), table.model()->columnCount());
    QTableView plain;
    plain.verticalHeader()->hide();
    plain.verticalHeader()->setDefaultSectionSize(table.rowHeight(0));
    plain.setModel(&model);
    // Comes after setModel(), because a width can be set just for a column that the table already
    // has.
    for (int column = 0; column < table.model()->columnCount(); ++column)
        plain.setColumnWidth(column, table.columnWidth(column));
    plain.resize(table.size());
    plain.show();
    finishPainting(plain.viewport());
    // All pages are timed together, and the division gives the time for one.
    return millisecondsOf([&] { scrollPages(plain); }) / scrolledPages;
}

} // namespace Bench

namespace Bench {

// The words take 85 characters, so a length of 200 gives 200 / 85 + 1 = 3 repeats, 255 characters,
// cut to 200. The added repeat makes up for the rounding down.
QString longText(int length)
{
    const QString words = "amber basalt cedar delta ember fjord granite harbor ivory jasper kernel lumen meadow ";
    return words.repeated(length / words.size() + 1).left(length);
}

double longTextFloor(const QString& text, QSize size)
{
    QPlainTextEdit plain(text);
    plain.resize(size);
    plain.show();
    // Scrolls to the end before the clock starts, so the timed part is one letter and its repaint.
    plain.moveCursor(QTextCursor::End);
    plain.setFocus();
    finishPainting(plain.viewport());
    return millisecondsOf([&] {
        QTest::keyClick(&plain, Qt::Key_X);
        finishPainting(plain.viewport());
    });
}

} // namespace Bench
