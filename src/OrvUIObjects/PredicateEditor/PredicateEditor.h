#pragma once

#include "PredicateRow.h"

class QVBoxLayout;

namespace OrvUIObjects {

/// Lets the user compose a predicate from rows. The outermost row is a compound one, and groups can be nested.
class PredicateEditor final : public QWidget {
public:
    PredicateEditor();
    ~PredicateEditor() override;

    const PredicateRowTemplates& rowTemplates() const { return _templates; }
    /// Starts over with one group that holds one condition, as far as the templates offer them.
    void setRowTemplates(PredicateRowTemplates templates);

    /// What the rows say; always true without any.
    PredicateRef objectValue() const;
    /// From top to bottom. Each is followed by those nested in it.
    const std::vector<PredicateRow*>& rows() const { return _rows; }

    void setRowHeight(int height);
    /// Whether the user may remove the last condition.
    void setCanRemoveAllRows(bool canRemove);

private:
    void insertRow(const std::vector<PredicateRow::Subject>& subjects, int index, int depth);
    void insertCondition(int index, int depth);
    void insertGroup(int index, int depth);
    void removeRow(int index);
    void deleteAllRows();
    void updateRows();

    int indexOf(const PredicateRow* row) const;
    /// The index that follows a row and all those nested in it.
    int endOfRow(int index) const;
    int conditionCount(int begin, int end) const;
    PredicateRef predicateOfRow(int index) const;

    PredicateRowTemplates _templates;
    std::vector<PredicateRow::Subject> _conditionSubjects;
    std::vector<PredicateRow::Subject> _groupSubjects;
    int _rowHeight = 28;
    bool _canRemoveAllRows = true;
    /// Owned by the editor, as its children.
    QVBoxLayout* _layout;
    std::vector<PredicateRow*> _rows;
};

} // namespace OrvUIObjects
