/*
 * Fills table cells with attribute values and supplies the editors that write changes back.
 * makeCell picks one of two registrations by attribute type: one shows the size of data, the other
 * formats text through configureText. Text configurations are built once per type from the current
 * options and shared by cells and editors until setOptions discards them.
 */
#include "ValueRegistrations.h"

#include "PropertyColumn.h"

#include <OrvKit/NSManagedObject+Values.h>
#include <OrvUIControls/DataInputValueControl.h>

namespace OrvUIObjects {

namespace {

using OrvKit::AttributeType;
using OrvUIControls::TextInputValueControl;
using Registration = Loom::CellRegistration<Loom::TextCell, ObjectRef>;

constexpr QMargins valueInsets(2, 0, 2, 0);

// The cast is unchecked. It holds because makeCell, which starts both registrations, accepts
// nothing but a PropertyColumn.
const NSAttributeDescription* attributeOf(const Loom::TableColumn& column)
{
    return static_cast<const PropertyColumn&>(column).property()->asAttribute();
}

QVariant shownValue(const ObjectRef& object, const NSAttributeDescription* attribute)
{
    return OrvKit::objectValue(object, attribute).rawValue().toVariant();
}

/// The editor holds its object, so the edit reaches that one whatever becomes of the rows.
std::unique_ptr<Loom::TextField> makeEditor(const ObjectRef& object, const NSAttributeDescription* attribute,
                                            const TextInputValueControl::Configuration& configuration)
{
    auto editor = std::make_unique<TextInputValueControl>();
    editor->setConfiguration(configuration);
    editor->setObjectValue(shownValue(object, attribute));
    // Connected after the initial value is set, so that setting it cannot write to the object. The
    // attribute is captured as a plain pointer and must outlive the editor.
    QObject::connect(editor.get(), &Loom::TextField::editingEnded, editor.get(),
                     [object, attribute](const QVariant& value) {
                         OrvKit::setValueForAttribute(object, Value::fromVariant(value), attribute);
                     });
    return editor;
}

bool isNumberOrDate(AttributeType type)
{
    return type == AttributeType::Integer || type == AttributeType::Double || type == AttributeType::Date;
}

void configureData(const ObjectRef& object, Loom::TextCell& cell, const Loom::TableColumn& column)
{
    const OrvKit::ObjectValue value = OrvKit::objectValue(object, attributeOf(column));
    const auto* data = value.rawValue().getIf<QByteArray>();
    // No size differs from a size of zero: an empty byte array gives 0, while a null value, or a
    // transformable one that is not a byte array, gives none.
    const auto size = data ? std::optional<qint64>(data->size()) : std::nullopt;
    OrvUIControls::DataInputValueControl::Value::byteCount(size).displayText().showIn(cell);
}

} // namespace

// The text registration captures this, which is why the class cannot be copied: a copy's cells
// would be configured by the original.
ValueRegistrations::ValueRegistrations()
    : _data(Registration(configureData, [](auto&, Loom::ReusableTableCellView& cell) { cell.insets = valueInsets; }))
    , _text(Registration([this](const ObjectRef& object, Loom::TextCell& cell,
                                const Loom::TableColumn& column) { configureText(object, cell, column); },
                         [](Loom::TextCell&, Loom::ReusableTableCellView& cell) { cell.insets = valueInsets; }))
{}

void ValueRegistrations::setOptions(const TableOptions& options)
{
    _options = options;
    // The configurations have the old options built in. Clearing also ends any reference that
    // textConfiguration has returned.
    _textConfigurations.clear();
}

Loom::ReusableTableCellView* ValueRegistrations::makeCell(const ObjectRef& object,
                                                          const NSAttributeDescription* attribute,
                                                          const PropertyColumn& column) const
{
    const AttributeType type = OrvKit::type(attribute);
    // Both types go to the data registration, which sets no editor provider, so their cells offer
    // no editing whatever isEditable says.
    const bool holdsData = type == AttributeType::BinaryData || type == AttributeType::Transformable;
    return Loom::dequeueConfiguredReusableCell(holdsData ? _data : _text, object, column);
}

// Whether a cell can be edited is decided here, when it is configured, so a later change of
// isEditable shows only once the cell is made again. The editor's configuration, by contrast, is
// looked up when editing starts.
void ValueRegistrations::configureText(const ObjectRef& object, Loom::TextCell& cell, const Loom::TableColumn& column)
{
    const auto* attribute = attributeOf(column);
    const AttributeType type = OrvKit::type(attribute);
    cell.alignment = column.alignment;
    // A number or date cut in the middle would look like another one; cut at the end, it plainly is cut.
    cell.elideMode = isNumberOrDate(type) ? Qt::ElideRight : Qt::ElideMiddle;
    textConfiguration(type).displayText(shownValue(object, attribute)).showIn(cell);
    // Cells are reused: without this, one that last showed an editable value would keep its
    // provider and edit the earlier object.
    cell.editorProvider = nullptr;
    // A write to either would be dropped without a word.
    if (isEditable && !attribute->isReadOnly() && !object->isDeleted())
        cell.editorProvider = [=, this] { return makeEditor(object, attribute, textConfiguration(type)); };
}

// Built on first use, so a thousand cells of one type share a single configuration. Adding another
// type leaves earlier references valid, since map entries do not move.
const ValueRegistrations::TextConfiguration& ValueRegistrations::textConfiguration(AttributeType type)
{
    if (!_textConfigurations.contains(type)) {
        _textConfigurations.emplace(type, TextConfiguration::forType(type, _options.maximumFractionDigits,
                                                                     _options.dateStyle, _options.timeStyle,
                                                                     TextConfiguration::Editing::Allowed));
    }
    return _textConfigurations.at(type);
}

} // namespace OrvUIObjects
