#pragma once

#include "ItemStore.h"

#include <Loom/TableView.h>
#include <Loom/WindowController.h>
#include <OrvWorkbench/EditorVC.h>

namespace Bench {

inline constexpr QSize screenSize(1400, 900);
inline constexpr int scrolledPages = 100;

/// The real editor screen in a window. Each action returns once the table has been painted, and throws a
/// Keel::ExceptionError if it did not have its effect: doing nothing would be quick.
class Screen {
public:
    Screen();

    Loom::TableView* table();
    const Persistence::ContextRef& context() const { return _stack->context(); }
    Persistence::ObjectList selectedObjects() const;

    void open(const ItemStore& store);
    /// Shows the first entity, which may have no objects.
    void open(std::shared_ptr<OrvKit::CoreDataStack> stack);
    void clickHeader(const QString& title);
    void filter(const QString& text, int expectedRows);
    void jumpToEndAndMiddle();
    void scrollPages();
    void showEntity(int index);
    /// One without a parent entity, as the sidebar lists them.
    void showEntity(const QString& name);
    void select(const Keel::IndexSet& rows);
    void selectAll();
    void editCell(int row, const QString& title, const QString& text);
    void editInInspector(const QString& title, const QString& text);
    /// Puts the cursor at the end of the inspector's field, to type there.
    QWidget* beginTypingInInspector(const QString& title);
    void save();
    /// Throws unless the save is refused.
    void saveRefused();
    void deleteSelection();
    /// Follows a relationship of the one selected object, as a click on it in the inspector does.
    void followRelationship(const QString& name);
    /// On the page of a to-many relationship.
    void addNewMember();
    void unassignSelection();

private:
    int column(const QString& title);
    void finish();

    std::shared_ptr<OrvKit::CoreDataStack> _stack;
    OrvWorkbench::EditorVC _editor;
    Loom::WindowController _window;
};

/// Turns that many pages of any table, painting each.
void scrollPages(QTableView& table);

} // namespace Bench
