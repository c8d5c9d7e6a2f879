/*
 * Shows one row: a pop-up of subjects, the views of a template and three buttons that merely emit
 * signals for the editor to act on. The row works on its own copy of the template, so its
 * selections stay apart from those of other rows. Choosing a subject swaps that copy if need be
 * and passes the index on to it.
 */
#include "PredicateRow.h"

#include <Loom/Button.h>
#include <Loom/Layout.h>

#include <span>

namespace OrvUIObjects {

constexpr int indentation = 24;

PredicateRow::PredicateRow(std::vector<Subject> subjects, int depth)
    : _subjects(std::move(subjects))
    , _depth(depth)
    , _subjectButton(new QComboBox)
    , _views(new QWidget)
    , _removeButton(new Loom::IconButton("minus", "Remove", [this] { Q_EMIT removeRequested(); }))
{
    using Loom::IconButton;
    using Loom::Row;
    using Loom::stretched;
    using Loom::systemSpacing;
    auto* addConditionButton = new IconButton("plus", "Add Condition", [this] { Q_EMIT addConditionRequested(); });
    auto* addGroupButton = new IconButton("folder", "Add Group", [this] { Q_EMIT addGroupRequested(); });
    // Each level moves the row 24 to the right, so depth 2 adds 48 to the left margin.
    Row{_subjectButton, stretched(_views), Row{_removeButton, addConditionButton, addGroupButton}.spacing(0)}
        .margins({systemSpacing + depth * indentation, 0, systemSpacing, 0})
        .attachTo(this);
    Row{}.attachTo(_views);

    for (const auto& subject : _subjects)
        _subjectButton->addItem(subject.title());
    // Connected after the filling, since the first addItem() already changes the current index.
    // The first subject is therefore shown by hand below, and there must be one.
    connect(_subjectButton, &QComboBox::currentIndexChanged, this,
            [this](int index) { showSubject(_subjects[index]); });
    showSubject(_subjects.front());
    _subjectButton->setAccessibleName(_template->leadingPopUp()->accessibleName());
}

void PredicateRow::setRemovable(bool isRemovable)
{
    _removeButton->setEnabled(isRemovable);
}

void PredicateRow::showSubject(const Subject& subject)
{
    // Among the subjects of one template, the operator and the value stay.
    if (subject.rowTemplate != _prototype)
        replaceTemplate(subject.rowTemplate);
    // This pop-up is not shown in the row, but the template reads its predicate from it, so it has
    // to follow the visible one.
    _template->leadingPopUp()->setCurrentIndex(subject.index);
}

void PredicateRow::replaceTemplate(const PredicateRowTemplate* prototype)
{
    _prototype = prototype;
    // Views owned by the previous copy are deleted with it, and Qt takes deleted widgets out of
    // the layout.
    _template = prototype->copy();

    const auto views = _template->templateViews();
    QWidget* previous = _subjectButton;
    // Skips the leading pop-up, which _subjectButton stands in for.
    for (auto* view : std::span(views).subspan(1)) {
        _views->layout()->addWidget(view);
        // Chains the focus from the subject through the views in turn, and leaves the last view in
        // previous for the alignment.
        setTabOrder(std::exchange(previous, view), view);
    }
    // Pop-ups keep their own width; a field or a label takes the rest.
    _views->layout()->setAlignment(qobject_cast<QComboBox*>(previous) ? Qt::AlignLeft : Qt::Alignment());
}

} // namespace OrvUIObjects
