/*
 * Keeps a tree of rows as a flat list from top to bottom, in which the depth gives the nesting:
 * the deeper rows that directly follow a row are its descendants. The templates are split into
 * subjects for conditions and subjects for groups. The buttons of a row insert after its
 * descendants or remove it along with them, and both ways end in updateRows(). The predicate is
 * read recursively from row 0.
 */
#include "PredicateEditor.h"

#include <Persistence/predicate/NSPredicate.h>

#include <QVBoxLayout>

#include <algorithm>

namespace OrvUIObjects {

PredicateEditor::PredicateEditor()
    : _layout(new QVBoxLayout(this))
{
    _layout->setContentsMargins(0, 4, 0, 4);
    _layout->setSpacing(0);
    // Stays behind the rows, so that an index in _rows is also the row's index in the layout.
    _layout->addStretch();
}

PredicateEditor::~PredicateEditor()
{
    // The rows hold pointers into _templates, so they go before the members do, not later with the
    // widget's other children.
    deleteAllRows();
}

void PredicateEditor::setRowTemplates(PredicateRowTemplates templates)
{
    // Comes before the old templates are replaced, because the subjects of the rows point to them.
    deleteAllRows();
    _templates = std::move(templates);
    _conditionSubjects.clear();
    _groupSubjects.clear();
    for (const auto& rowTemplate : _templates) {
        auto& subjects = rowTemplate->isCompound() ? _groupSubjects : _conditionSubjects;
        // Each item of the leading pop-up becomes a subject: a template with two key paths yields
        // the indices 0 and 1.
        for (int index = 0; index < rowTemplate->leadingPopUp()->count(); ++index)
            subjects.push_back({rowTemplate.get(), index});
    }
    std::ranges::stable_sort(_conditionSubjects, {}, &PredicateRow::Subject::title);

    if (!_groupSubjects.empty())
        insertGroup(0, 0);
}

PredicateRef PredicateEditor::objectValue() const
{
    return _rows.empty() ? NSPredicate::truePredicate() : predicateOfRow(0);
}

void PredicateEditor::setRowHeight(int height)
{
    _rowHeight = height;
    updateRows();
}

void PredicateEditor::setCanRemoveAllRows(bool canRemove)
{
    _canRemoveAllRows = canRemove;
    updateRows();
}

void PredicateEditor::insertRow(const std::vector<PredicateRow::Subject>& subjects, int index, int depth)
{
    // A row gets either condition or group subjects, never both, so the depth for additions holds
    // whatever the user picks later. Its index does not, and is looked up on each click.
    auto* row = new PredicateRow(subjects, depth);
    // What is added goes into a group, and next to a condition.
    const int additionDepth = row->rowTemplate().isCompound() ? depth + 1 : depth;
    connect(row, &PredicateRow::addConditionRequested, this,
            [this, row, additionDepth] { insertCondition(endOfRow(indexOf(row)), additionDepth); });
    connect(row, &PredicateRow::addGroupRequested, this,
            [this, row, additionDepth] { insertGroup(endOfRow(indexOf(row)), additionDepth); });
    connect(row, &PredicateRow::removeRequested, this, [this, row] { removeRow(indexOf(row)); });
    _rows.insert(_rows.begin() + index, row);
    _layout->insertWidget(index, row);
    updateRows();
}

void PredicateEditor::insertCondition(int index, int depth)
{
    if (!_conditionSubjects.empty())
        insertRow(_conditionSubjects, index, depth);
}

void PredicateEditor::insertGroup(int index, int depth)
{
    // Needs a group subject. Rows exist only after setRowTemplates() has found one, so a click on
    // a row's button can rely on it.
    insertRow(_groupSubjects, index, depth);
    insertCondition(index + 1, depth + 1);
}

void PredicateEditor::removeRow(int index)
{
    // A group goes with its last row: an empty "Any" would silently match nothing.
    const auto isOnlyRowOfGroup = [this](int row) {
        // With the depths 0, 1, 1, 2, removing row 3 steps back to row 2, as both end at 4, and
        // takes the two. Row 0 is never reached, so the outermost group stays.
        return row > 1 && _rows[row - 1]->depth() < _rows[row]->depth() && endOfRow(row - 1) == endOfRow(row);
    };
    while (isOnlyRowOfGroup(index))
        --index;

    const auto begin = _rows.begin() + index;
    const auto end = _rows.begin() + endOfRow(index);
    // The row is still emitting the signal that led here, so its deletion waits for the event
    // loop; until then it must be out of the layout and hidden.
    std::for_each(begin, end, [this](PredicateRow* row) {
        _layout->removeWidget(row);
        row->hide();
        row->deleteLater();
    });
    _rows.erase(begin, end);
    updateRows();
}

void PredicateEditor::deleteAllRows()
{
    qDeleteAll(std::exchange(_rows, {}));
}

void PredicateEditor::updateRows()
{
    const int conditions = conditionCount(0, int(_rows.size()));
    for (int index = 0; index < int(_rows.size()); ++index) {
        // If the only condition sits in a nested group, that group covers 1 of 1 conditions and
        // cannot go; with another one elsewhere it covers 1 of 2 and can.
        const bool leavesCondition = conditionCount(index, endOfRow(index)) < conditions;
        _rows[index]->setRemovable(index > 0 && (_canRemoveAllRows || leavesCondition));
        _rows[index]->setFixedHeight(_rowHeight);
    }
}

int PredicateEditor::indexOf(const PredicateRow* row) const
{
    return int(std::ranges::find(_rows, row) - _rows.begin());
}

int PredicateEditor::endOfRow(int index) const
{
    // With the depths 0, 1, 2, 1, row 1 ends at 3 and row 0 at 4.
    int end = index + 1;
    while (end < int(_rows.size()) && _rows[end]->depth() > _rows[index]->depth())
        ++end;
    return end;
}

int PredicateEditor::conditionCount(int begin, int end) const
{
    return int(std::count_if(_rows.begin() + begin, _rows.begin() + end,
                             [](const PredicateRow* row) { return !row->rowTemplate().isCompound(); }));
}

PredicateRef PredicateEditor::predicateOfRow(int index) const
{
    std::vector<PredicateRef> subpredicates;
    // Steps from child to child: with the depths 0, 1, 2, 1, row 0 collects rows 1 and 3, and row
    // 2 is left to row 1.
    for (int nested = index + 1, end = endOfRow(index); nested < end; nested = endOfRow(nested))
        subpredicates.push_back(predicateOfRow(nested));
    return _rows[index]->rowTemplate().predicate(std::move(subpredicates));
}

} // namespace OrvUIObjects
