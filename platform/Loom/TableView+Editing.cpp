/*
 * Turns clicks and keys into edits and button actions, for cells that are only painted and have no
 * widgets of their own. One cell at a time gets a real text field, made by its content and laid
 * over it in the viewport. A press notes what it may lead to, before Qt changes the selection; the
 * release carries it out if the pointer is still on the same cell. When the field stops, by
 * whatever means, editorDidStop() lets go of it and after Tab or Backtab opens the next cell that
 * can be edited. The edited cell is remembered by its place, from which placeEditor() works out
 * the geometry afresh.
 */
#include "TableView.h"
#include "table/CellDelegate.h"
#include "table/TableModel.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaMethod>

namespace Loom {

namespace {

// Shift is allowed, so a capital letter counts. Return has a text too, but not a printable one.
bool isTyping(const QKeyEvent& event)
{
    const auto commandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return !event.text().isEmpty() && event.text().front().isPrint() && !(event.modifiers() & commandModifiers);
}

} // namespace

// Ends the edit in progress first, even if this cell then turns out not to be editable. A field
// that is refused is deleted with the unique_ptr.
bool TableView::editCell(Location location)
{
    endEditing(this);
    const QModelIndex index = modelIndex(location);
    const ReusableTableCellView* cell = isColumnHidden(index.column()) ? nullptr : _model->cell(index);
    std::unique_ptr<TextField> editor = cell ? cell->content->makeEditor() : nullptr;
    if (!editor || !editor->isEditable())
        return false;

    // NoUpdate moves the current cell without touching the selected rows.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    scrollTo(index);
    editor->setRequireBeginEditing(true);
    editor->setAlignment(_model->columns()[index.column()]->alignment);
    editor->setAccessibleName(_model->columns()[index.column()]->title);
    connect(editor.get(), &TextField::editingStopped, this, &TableView::editorDidStop);
    // From here the viewport owns the field, which is why the unique_ptr gives it up below.
    editor->setParent(viewport());
    editor->installEventFilter(this);
    _editor = editor.release();
    _editorAwaitsSecondClick = false;
    // Must be set before placeEditor(), which reads it.
    _editedCell = location;
    placeEditor();
    _editor->show();
    _editor->beginEditing();
    return true;
}

// Leaves room for the row's edges: a content rectangle of 100 by 26 at 0, 0 gives a field of 98 by
// 24 at 2, 1. Does nothing when no cell is being edited.
void TableView::placeEditor()
{
    if (_editor)
        _editor->setGeometry(contentRect(modelIndex(_editedCell)).adjusted(2, 1, 0, -1));
}

void TableView::editorDidStop(TextField::EndReason reason)
{
    // Forgotten first, so that whatever the change of focus sets off finds no editor.
    TextField* editor = std::exchange(_editor, nullptr);
    // Focus comes back to the table only if the field still has it. If the user went to another
    // widget, it stays there.
    if (window()->focusWidget() == editor)
        setFocus();
    editor->hide();
    // The field is still emitting the signal that led here, so it cannot be deleted at once.
    editor->deleteLater();
    viewport()->update();

    if (reason != TextField::EndReason::Tab && reason != TextField::EndReason::Backtab)
        return;
    const int step = reason == TextField::EndReason::Tab ? 1 : -1;
    // A copy, as editCell() overwrites _editedCell. With four columns, Tab in column 1 tries 2 and
    // 3; place 4 has no valid index and ends the search, so it does not go on to another row.
    Location next = _editedCell;
    do
        next.column += step;
    while (modelIndex(next).isValid() && !editCell(next));
}

// Returns whether the cell had an action. After the call only the local copy is looked at, because
// an action may reload the table and the cell with it.
bool TableView::performAction(Location location)
{
    const ReusableTableCellView* cell = _model->cell(modelIndex(location));
    const auto action = cell ? cell->content->action() : nullptr;
    if (action)
        action();
    return action != nullptr;
}

std::optional<TableView::Location> TableView::buttonAt(const QPoint& point) const
{
    // Qt's own indexAt(), since this class's version would count the empty room to the right as
    // the last column.
    const QModelIndex index = QTableView::indexAt(point);
    const ReusableTableCellView* cell = _model->cell(index);
    if (!cell || !cell->content->action())
        return std::nullopt;
    // The button ends where its content does, not at the cell's edge: with the content at 10 and a
    // width of 60, points up to 70 plus the padding count.
    const int right = CellDelegate::contentRect(*cell, contentRect(index)).left() + cell->content->sizeHint().width();
    return point.x() <= right + cellPadding ? std::optional(locationOf(index)) : std::nullopt;
}

bool TableView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave) {
        const auto hovered =
            event->type() == QEvent::Leave ? std::nullopt : buttonAt(static_cast<QMouseEvent*>(event)->pos());
        if (hovered != _hoveredButton) {
            // The list is built from left to right, so it holds the old button and then the new
            // one. Both rows are repainted, one to lose the highlight and one to gain it.
            for (const auto& button : {std::exchange(_hoveredButton, hovered), hovered}) {
                if (button)
                    reloadRow(button->row);
            }
        }
    }
    return QTableView::viewportEvent(event);
}

void TableView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // These are the keys that the editor has passed on. Up and Down leave it; no other is meant for the table.
    if (_editor && !((key == Qt::Key_Up || key == Qt::Key_Down) && _editor->commitEditing()))
        return event->ignore();

    // Qt numbers the keys from Home to PageDown in one run, with End and the arrows between them.
    _showsCurrentCell = _showsCurrentCell || (key >= Qt::Key_Home && key <= Qt::Key_PageDown);
    const bool isReturn = key == Qt::Key_Return || key == Qt::Key_Enter;
    // The order decides what Return does: edit, else press the button, else doubleAction if anyone
    // listens, else Qt's handling. Space that finds no button counts as typing below.
    if (currentIndex().isValid()) {
        const Location current = locationOf(currentIndex());
        if ((isReturn || key == Qt::Key_F2) && editCell(current))
            return;
        if ((isReturn || key == Qt::Key_Space) && performAction(current))
            return;
        if (isReturn && isSignalConnected(QMetaMethod::fromSignal(&TableView::doubleAction)))
            return Q_EMIT doubleAction(current.row);
        // As in every data grid, typing into a selected cell replaces its value with what is typed.
        if (isTyping(*event) && _selectedRows.contains(current.row) && editCell(current)) {
            // Hands the key on to the new field; otherwise the first letter would open it and be
            // lost.
            QCoreApplication::sendEvent(_editor, event);
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void TableView::mousePressEvent(QMouseEvent* event)
{
    _showsCurrentCell = false;
    const auto pressed = location(event->pos());
    const bool isPlainClick = pressed && event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier;
    _pressedButton = isPlainClick ? buttonAt(event->pos()) : std::nullopt;
    // Compared before Qt handles the press and selects the row. With row 3 alone selected, a click
    // there edits; with row 5 selected, it only selects row 3.
    _cellToEditOnRelease = isPlainClick && _selectedRows == Keel::IndexSet{pressed->row} ? pressed : std::nullopt;
    QTableView::mousePressEvent(event);
}

void TableView::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    // Both are taken out before anything is carried out, so that neither outlives this release.
    const auto button = std::exchange(_pressedButton, std::nullopt);
    const auto cellToEdit = std::exchange(_cellToEditOnRelease, std::nullopt);
    if (button && button == buttonAt(event->pos()))
        performAction(*button);
    else if (cellToEdit && cellToEdit == location(event->pos()))
        _editorAwaitsSecondClick = editCell(*cellToEdit);
}

// The second half of a double-click whose first click opened the editor lands in the editor. It would select the
// word under the pointer, so that typing replaced only part of the value; the whole value stays selected.
bool TableView::isSecondClickIntoNewEditor(QObject* watched, QEvent* event)
{
    if (watched != _editor || !_editorAwaitsSecondClick)
        return false;
    // A fresh press means that no double click followed the first one, so a later double click
    // selects a word as usual.
    if (event->type() == QEvent::MouseButtonPress)
        _editorAwaitsSecondClick = false;
    if (event->type() != QEvent::MouseButtonDblClick)
        return false;
    _editorAwaitsSecondClick = false;
    return true;
}

void TableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Cleared on both sides of the call: Qt's handler may pass the event on as a press, which
    // would note the cell again for the coming release.
    _pressedButton = _cellToEditOnRelease = std::nullopt;
    QTableView::mouseDoubleClickEvent(event);
    _pressedButton = _cellToEditOnRelease = std::nullopt;
    const auto clicked = location(event->pos());
    if (clicked && event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier && !buttonAt(event->pos())
        && !editCell(*clicked))
        Q_EMIT doubleAction(clicked->row);
}

void TableView::updateGeometries()
{
    QTableView::updateGeometries();
    placeEditor();
}

} // namespace Loom
