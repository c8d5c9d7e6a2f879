/*
 * Shows a title, a count and an ID button in a column. The configuration's constructors all end in
 * the one with four arguments and differ in how they derive count, IDs and snapshot.
 * setConfiguration fills the three views, or hides them when there is nothing to show.
 */
#include "ObjectHeaderView.h"

#include <Loom/Label.h>
#include <OrvKit/NSManagedObject+Validation.h>
#include <OrvKitUI/ObjectIDButton.h>
#include <Persistence/model/NSEntityDescription.h>

namespace OrvUIObject {

using OrvKitUI::ObjectIDButton;

ObjectHeaderView::Configuration::Configuration(QString title, int count, IDTexts ids, OrvKit::UnifiedSnapshot snapshot)
    : title(std::move(title))
    , count(count)
    , ids(std::move(ids))
    , snapshot(snapshot)
{}

ObjectHeaderView::Configuration::Configuration(QString title, const QString& id)
    : Configuration(std::move(title), QStringList{id})
{}

// The count follows from the list: two IDs give 2, an empty list gives 0.
ObjectHeaderView::Configuration::Configuration(QString title, const QStringList& ids)
    : Configuration(std::move(title), static_cast<int>(ids.size()), ids, OrvKit::UnifiedSnapshot::neutral())
{}

ObjectHeaderView::Configuration::Configuration(const NSEntityDescription* entity, const ObjectRef& object)
    : Configuration(entity, ObjectList{object})
{}

// The entity must not be null, as its name is read straight away. The state is read only from a
// list of exactly one object, so at(0) is not reached on an empty list.
ObjectHeaderView::Configuration::Configuration(const NSEntityDescription* entity, const ObjectList& objects)
    : Configuration(entity->name(), objects.size(), IDTexts(objects), OrvKit::UnifiedSnapshot::neutral())
{
    if (objects.size() == 1)
        snapshot.state = OrvKit::UnifiedState(OrvKit::state(objects.at(0)));
}

static ObjectIDButton::IdConfiguration idConfiguration(const ObjectHeaderView::Configuration& header)
{
    // Goes by the IDs, not by count, which the four-argument constructor takes separately. A
    // single ID is passed on itself; none or several give just the number.
    if (header.ids.size() == 1) {
        return ObjectIDButton::SingleIdConfiguration{
            .entityName = header.title, .id = header.ids.at(0), .snapshot = header.snapshot};
    }
    return ObjectIDButton::MultipleIdConfiguration{
        .entityName = header.title, .count = header.count, .snapshot = header.snapshot};
}

ObjectHeaderView::ObjectHeaderView()
    : StackView({}, Qt::Vertical, Qt::AlignLeft)
    , _titleLabel(new Loom::Label({}, Loom::Fonts::boldTextStyle(Loom::TextStyle::Body)))
    , _countLabel(new Loom::Label)
    , _idsLabel(new ObjectIDButton)
{
    _titleLabel->setElideMode(Qt::ElideMiddle);
    _countLabel->setElideMode(Qt::ElideMiddle);
    _countLabel->setTextColor(Loom::Colors::secondaryLabel());

    setSpacing(5);
    addArrangedSubview(_titleLabel);
    addArrangedSubview(_countLabel);
    addArrangedSubview(_idsLabel);
}

void ObjectHeaderView::setConfiguration(std::optional<Configuration> configuration)
{
    _configuration = std::move(configuration);
    if (_configuration) {
        _titleLabel->setText(_configuration->title);
        _countLabel->setText(QString("%1 selected objects").arg(_configuration->count));
        _idsLabel->setIdConfiguration(idConfiguration(*_configuration));
    }
    // Without a configuration the views keep their former contents and are merely hidden; the next
    // configuration overwrites all three before they show again.
    for (QWidget* view : arrangedSubviews())
        view->setVisible(_configuration.has_value());
}

} // namespace OrvUIObject
