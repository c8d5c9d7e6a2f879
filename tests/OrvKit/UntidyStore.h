#pragma once

#include <OrvKit/CoreDataStack.h>
#include <support/base/TestStore.h>

#include <QDir>

#include <gmock/gmock.h>

using OrvKit::StackRef;
using Persistence::ObjectRef;
using Testing::SqlConnection;
using Testing::TestStore;
using Rows = SqlConnection::Rows;

/// A store made from a model source, then left untidy with SQL, as its application might have left it, and opened
/// through the program's own stack.
class UntidyStore : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Saved with the objects, which hold nothing but their names.
    void makeStore(const QString& modelSource, const std::map<QString, QStringList>& namesByEntity);

    /// An empty file, which opening sets up as a new store.
    void makeEmptyStore(const QString& modelSource);

    /// Through the model compiler and the stack provider, as a project is opened.
    void open();
    /// Opens the store as open() does, and gives the reason why it does not open, if it does not.
    QString reasonForNotOpening();

    ObjectRef object(const QString& entity, const QString& name) const;
    /// The name of the object at a to-one relationship, or nothing.
    QString nameAt(const QString& entity, const QString& name, const QString& relationship) const;

    void saveReopenAndCompare();
    /// Compares what the context shows now with what the reopened store holds.
    void reopenAndCompare();

    /// The names of a table's columns, in the file's order.
    QStringList columnsOf(const QString& table) const;

    /// Names of rows of a table, with the names of the rows that a column of theirs names.
    Rows pairs(const QString& table, const QString& column, const QString& otherTable) const;

    QString temporaryPath = QDir::tempPath();
    std::unique_ptr<TestStore> store;
    StackRef stack;
};
