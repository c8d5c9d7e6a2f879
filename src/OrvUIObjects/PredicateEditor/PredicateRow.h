#pragma once

#include "PredicateRowTemplate.h"

namespace OrvUIObjects {

/// One row of a predicate editor. Its first pop-up joins those of several templates, and the choice there decides
/// whose other views follow.
class PredicateRow final : public QWidget {
    Q_OBJECT

public:
    /// An item of the leading pop-up of a template, which outlives the row.
    struct Subject {
        const PredicateRowTemplate* rowTemplate;
        int index;

        QString title() const { return rowTemplate->leadingPopUp()->itemText(index); }
    };

    /// There must be a subject. The outermost row has the depth 0.
    PredicateRow(std::vector<Subject> subjects, int depth);

    int depth() const { return _depth; }
    /// The row's own copy.
    const PredicateRowTemplate& rowTemplate() const { return *_template; }

    void setRemovable(bool isRemovable);

Q_SIGNALS:
    void removeRequested();
    void addConditionRequested();
    void addGroupRequested();

private:
    void showSubject(const Subject& subject);
    void replaceTemplate(const PredicateRowTemplate* prototype);

    std::vector<Subject> _subjects;
    int _depth;
    const PredicateRowTemplate* _prototype = nullptr;
    std::unique_ptr<PredicateRowTemplate> _template;
    /// Owned by the row, as its children.
    QComboBox* _subjectButton;
    QWidget* _views;
    QWidget* _removeButton;
};

} // namespace OrvUIObjects
