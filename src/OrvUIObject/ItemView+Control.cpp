// How a row chooses its value control, fills it and hears from it.

#include "FadingButton.h"
#include "ItemView.h"

#include <OrvUIControls/DataInputValueControl.h>
#include <OrvUIControls/RelationshipButton.h>
#include <OrvUIControls/TextInputValueControl.h>

#include <QBoxLayout>

namespace OrvUIObject {

using OrvUIControls::DataInputValueControl;
using OrvUIControls::RelationshipButton;
using OrvUIControls::TextInputValueControl;
using EndReason = Loom::TextField::EndReason;

namespace {

// applyItem() and configureTextControl() cast _control by this kind without a check, so _control
// must have been made for the kind of the current item.
enum class ControlKind { Text, Data, Relationship };

// Relations and fetched properties both count as Relationship, since both show a count. An
// attribute must be of a type that has object values, or the precondition fails.
ControlKind controlKind(const Item& item)
{
    if (!item.attribute())
        return ControlKind::Relationship;
    const auto type = OrvKit::type(item.attribute()->attribute);
    Keel::precondition(OrvKit::hasObjectValue(type), "An attribute of this type has no control");
    const bool isData = type == OrvKit::AttributeType::BinaryData || type == OrvKit::AttributeType::Transformable;
    return isData ? ControlKind::Data : ControlKind::Text;
}

// Decides whether the present control can stay for a new item. For attributes and relations the
// kind is enough, so a row that goes from one text attribute to another keeps its field. A fetched
// property needs the very same property: going from a relation to a fetched property makes a new
// button, although the kind is equal.
bool canShareControl(const Item& old, const Item& item)
{
    if (old.fetchedProperty() || item.fetchedProperty())
        return old.property() == item.property();
    return controlKind(old) == controlKind(item);
}

/// Everything that goes into the configuration of a text control.
auto textSettings(const ItemView::Configuration& configuration)
{
    // Whatever configureTextControl() reads must be covered by this tuple, or a change to it would
    // not reach the field. Type and derivedness are covered by the property pointer. Of the value
    // only the multiple-values flag counts, since it picks the placeholder.
    const auto* item = configuration.item.attribute();
    return std::tuple(configuration.item.property(), item && item->value.isMultipleValues(),
                      configuration.maximumFractionDigits, configuration.dateStyle, configuration.timeStyle);
}

RelationshipButton::Value countValue(const Item& item)
{
    // Reached only for relations and fetched properties; std::get would throw for an attribute.
    const auto& count = item.relation() ? item.relation()->value : std::get<FetchedPropertyItem>(item.payload).value;
    return count.isMultipleValues() ? RelationshipButton::Value::multiple()
                                    : RelationshipButton::Value::integer(count.value());
}

DataInputValueControl::Value dataValue(const OrvKit::UnifiedValue& value)
{
    if (value.isMultipleValues())
        return DataInputValueControl::Value::multipleValues();
    const auto* data = value.value().rawValue().getIf<QByteArray>();
    // A value without bytes gives no count, which is distinct from the 0 of an empty array.
    return DataInputValueControl::Value::byteCount(data ? std::optional<qint64>(data->size()) : std::nullopt);
}

QVariant textValue(const OrvKit::UnifiedValue& value)
{
    // Several differing values become an invalid QVariant, for which configureTextControl() sets
    // the nil placeholder.
    return value.isMultipleValues() ? QVariant() : value.value().rawValue().toVariant();
}

} // namespace

void ItemView::setConfiguration(Configuration configuration)
{
    // This must come before the exchange below. Ending the edit can lead to reportEdit(), which
    // reads the attribute from _configuration; afterwards the typed text would be reported for the
    // new property.
    if (configuration.item.property() != _configuration.item.property())
        Loom::endEditing(this);

    const Configuration old = std::exchange(_configuration, std::move(configuration));
    // replaceControl() configures a new text field itself, hence the else.
    if (!canShareControl(old.item, _configuration.item))
        replaceControl();
    else if (textSettings(old) != textSettings(_configuration)) // Making a formatter is slow.
        configureTextControl();

    // The control must be settled by now, since applyProperty() names it and applyItem() casts it
    // to the class for the item's kind.
    applyProperty();
    applyMarks();
    applyItem();
}

bool ItemView::beginEditing()
{
    auto* field = dynamic_cast<TextInputValueControl*>(_control);
    // The cast gives null for the other two controls, and a text field may still be closed to
    // editing. On false, ObjectContentView::editNextField() goes on to the next row.
    if (!field || !field->isEditable())
        return false;
    field->beginEditing();
    return true;
}

void ItemView::replaceControl()
{
    auto* layout = static_cast<QBoxLayout*>(_controlGuide->layout());
    // There is no control yet on the first call, which comes from the constructor.
    if (_control) {
        // A click on this very control may be what brought the new item.
        layout->removeWidget(_control);
        _control->hide();
        _control->deleteLater();
    }

    _control = makeControl();
    const bool keepsItsWidth = controlKind(_configuration.item) == ControlKind::Relationship;
    layout->addWidget(_control, 0, keepsItsWidth ? Qt::AlignLeft : Qt::Alignment());
    _control->show();
    // A new field needs its type and formatter before applyItem() hands it a value. For the other
    // kinds this call does nothing.
    configureTextControl();
}

QWidget* ItemView::makeControl()
{
    const ControlKind kind = controlKind(_configuration.item);
    if (kind == ControlKind::Data)
        return new DataInputValueControl;
    if (kind == ControlKind::Text) {
        auto* field = new TextInputValueControl;
        connect(field, &Loom::TextField::editingEnded, this, &ItemView::reportEdit);
        connect(field, &Loom::TextField::editingStopped, this, [this](EndReason reason) {
            // Other reasons for stopping emit nothing, so only Tab and Shift-Tab carry the edit to
            // another row.
            if (reason == EndReason::Tab || reason == EndReason::Backtab)
                Q_EMIT tabbed(reason == EndReason::Tab ? TabDirection::Forward : TabDirection::Backward);
        });
        return field;
    }
    auto* button = new RelationshipButton;
    button->setElideMode(Qt::ElideRight);
    button->setFixedHeight(button->fontMetrics().height() + 6); // As high as a field, so that all rows are.
    connect(button, &Loom::Button::actionTriggered, this, &ItemView::reportCountClick);
    return button;
}

void ItemView::configureTextControl()
{
    if (controlKind(_configuration.item) != ControlKind::Text)
        return;

    using TextConfiguration = TextInputValueControl::Configuration;
    const AttributeItem& item = *_configuration.item.attribute();
    auto configuration = TextConfiguration::forType(OrvKit::type(item.attribute), _configuration.maximumFractionDigits,
                                                    _configuration.dateStyle, _configuration.timeStyle,
                                                    item.attribute->isDerived() ? TextConfiguration::Editing::Forbidden
                                                                                : TextConfiguration::Editing::Allowed);
    if (item.value.isMultipleValues())
        configuration.placeholders.forNilValue = "Multiple Values";
    static_cast<TextInputValueControl*>(_control)->setConfiguration(std::move(configuration));
}

void ItemView::applyItem()
{
    const Item& item = _configuration.item;
    _utilsButton->setEnabled(item.hasUtils() && !(item.attribute() && item.attribute()->attribute->isDerived()));

    switch (controlKind(item)) {
    case ControlKind::Text:
        static_cast<TextInputValueControl*>(_control)->setObjectValue(textValue(item.attribute()->value));
        break;
    case ControlKind::Data:
        static_cast<DataInputValueControl*>(_control)->setValue(dataValue(item.attribute()->value));
        break;
    case ControlKind::Relationship:
        static_cast<RelationshipButton*>(_control)->setRelationshipConfiguration({{.count = countValue(item)}});
        break;
    }
}

// Connected to text fields only, so the item is an attribute. Nothing is stored here: the value
// goes out with the attribute's type, and _configuration keeps the old one.
void ItemView::reportEdit(const QVariant& value)
{
    const auto* attribute = _configuration.item.attribute()->attribute;
    Q_EMIT changed(Change{attribute, {Value::fromVariant(value), OrvKit::type(attribute)}});
}

// Looks the property up at the time of the click, because one button can serve several relations
// in turn.
void ItemView::reportCountClick()
{
    const auto* property = _configuration.item.property();
    if (const auto* relationship = property->asRelationship())
        Q_EMIT relationshipChosen(relationship);
    else if (const auto* fetchedProperty = property->asFetchedProperty())
        Q_EMIT fetchedPropertyChosen(fetchedProperty);
}

} // namespace OrvUIObject
