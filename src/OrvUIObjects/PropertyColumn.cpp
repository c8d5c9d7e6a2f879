/*
 * Makes table columns for the properties of an entity and turns them into archives and back. The
 * base class derives the identifier and archives what the kinds share, under keys that each kind
 * supplies through its names; a subclass adds its own fields through encodeOwnFields. Decoding
 * looks the property up in the given model first, and then the subclass checks that it is of the
 * right kind.
 */
#include "PropertyColumn.h"

#include <Keel/Fatal.h>
#include <OrvKit/AttributeType.h>
#include <OrvUIObjectsCore/NSAttributeType+Supported.h>
#include <OrvUIObjectsCore/NSEntityDescription+Properties.h>

namespace OrvUIObjects {

namespace {

// These keys are the archive format: encode and the decoding constructors share them, and an
// archive written under other keys would no longer be read.
constexpr auto identifierKey = "identifier";
constexpr auto widthKey = "width";
constexpr auto isHiddenKey = "isHidden";
constexpr auto sortingEnabledKey = "sortingEnabled";
constexpr auto entityKey = "entity";
constexpr auto nameKey = "name";

// An archive holds names, not the description itself, so the pointer returned belongs to the given
// model and the column depends on that model staying alive.
const NSPropertyDescription* decodedProperty(const QVariantMap& archive, const NSManagedObjectModel& model)
{
    const auto* entity = OrvKit::entityNamed(model, archive[entityKey].toString());
    const auto* property = entity->propertyNamed(archive[nameKey].toString());
    Keel::precondition(property != nullptr, "The archived column has no property");
    return property;
}

} // namespace

// Sorting matters to attributes alone; columns of the other two kinds ignore it.
std::shared_ptr<PropertyColumn> PropertyColumn::with(const Loom::ItemIdentifier& baseId,
                                                     const NSPropertyDescription* property, Sorting sorting)
{
    if (const auto* attribute = property->asAttribute())
        return std::make_shared<AttributeColumn>(baseId, attribute, sorting);
    if (const auto* relationship = property->asRelationship())
        return std::make_shared<RelationshipColumn>(baseId, relationship);
    if (const auto* fetchedProperty = property->asFetchedProperty())
        return std::make_shared<FetchedPropertyColumn>(baseId, fetchedProperty);
    Keel::fatal("should never happen");
}

// The identifier is the base identifier followed by the kind and the property's name, such as
// AttributeColumn and age. The base class is initialized before the members, so baseId is still
// intact there and is moved from only afterwards.
PropertyColumn::PropertyColumn(const Names& names, Loom::ItemIdentifier baseId, const NSPropertyDescription* property)
    : TableColumn(baseId.appending(Loom::ItemIdentifier::fromComponents({names.kind, property->name()})),
                  property->name())
    , _names(names)
    , _baseId(std::move(baseId))
    , _property(property)
{}

PropertyColumn::PropertyColumn(const Names& names, const QVariantMap& archive, const NSManagedObjectModel& model)
    : PropertyColumn(names, Loom::ItemIdentifier::fromRawValue(archive[names.baseIdKey].toString()),
                     decodedProperty(archive[names.propertyKey].toMap(), model))
{
    // Reading a missing key from the map gives an empty string rather than an error, so absence
    // has to be tested for explicitly. The delegated constructor has already run by now, so a
    // missing property is reported before a missing base identifier.
    Keel::precondition(archive.contains(names.baseIdKey), "The archived column has no base identifier");
    // Replaces the identifier that the delegated constructor derived, so a column keeps the one it
    // was archived with.
    identifier = Loom::ItemIdentifier::fromRawValue(archive[identifierKey].toString());
    width = archive[widthKey].toInt();
    isHidden = archive[isHiddenKey].toBool();
}

// Alignment and sort descriptor are left out, because AttributeColumn works them out again from
// the model when it is decoded.
QVariantMap PropertyColumn::encode() const
{
    QVariantMap archive{
        {identifierKey, identifier.rawValue()},
        {widthKey, width},
        {isHiddenKey, isHidden},
        {_names.propertyKey, QVariantMap{{entityKey, _property->entity()->name()}, {nameKey, _property->name()}}},
        {_names.baseIdKey, _baseId.rawValue()},
    };
    encodeOwnFields(archive);
    return archive;
}

AttributeColumn::AttributeColumn(const Loom::ItemIdentifier& baseId, const NSAttributeDescription* attribute,
                                 Sorting sorting)
    : PropertyColumn(names, baseId, attribute)
    , _sortingEnabled(sorting == Sorting::Enabled)
{
    configure();
}

AttributeColumn::AttributeColumn(const QVariantMap& archive, const NSManagedObjectModel& model)
    : PropertyColumn(names, archive, model)
    , _sortingEnabled(archive[sortingEnabledKey].toBool())
{
    // Has to precede configure, which dereferences the attribute. The model may hold a property of
    // another kind under the archived name.
    Keel::precondition(attribute() != nullptr, "The archived property is no attribute");
    configure();
}

// Both constructors end here, so a decoded column gets the same alignment and sorting as a new
// one. An integer attribute age with sorting enabled is aligned right and sorts by age, ascending;
// a type that cannot be sorted gets no descriptor, even though sortingEnabled stays true.
void AttributeColumn::configure()
{
    if (OrvUIObjectsCore::isIntegerType(attribute()->attributeType())
        || OrvUIObjectsCore::isFloatingPointType(attribute()->attributeType()))
        alignment = Qt::AlignRight;
    if (_sortingEnabled && OrvKit::isSortable(OrvKit::type(attribute())))
        sortDescriptorPrototype = {.key = attribute()->name(), .ascending = true};
}

void AttributeColumn::encodeOwnFields(QVariantMap& archive) const
{
    archive[sortingEnabledKey] = _sortingEnabled;
}

RelationshipColumn::RelationshipColumn(const Loom::ItemIdentifier& baseId,
                                       const NSRelationshipDescription* relationship)
    : PropertyColumn(names, baseId, relationship)
{}

RelationshipColumn::RelationshipColumn(const QVariantMap& archive, const NSManagedObjectModel& model)
    : PropertyColumn(names, archive, model)
{
    // The base constructor accepts a property of any kind; after this check relationship() is
    // never null for a decoded column.
    Keel::precondition(relationship() != nullptr, "The archived property is no relationship");
}

FetchedPropertyColumn::FetchedPropertyColumn(const Loom::ItemIdentifier& baseIdentifier,
                                             const NSFetchedPropertyDescription* fetchedProperty)
    : PropertyColumn(names, baseIdentifier, fetchedProperty)
{}

FetchedPropertyColumn::FetchedPropertyColumn(const QVariantMap& archive, const NSManagedObjectModel& model)
    : PropertyColumn(names, archive, model)
{
    Keel::precondition(fetchedProperty() != nullptr, "The archived property is no fetched property");
}

PropertyColumns tableColumns(const NSEntityDescription* entity, const Loom::ItemIdentifier& baseId, Sorting sorting)
{
    PropertyColumns columns;
    for (const auto* property : OrvUIObjectsCore::supportedProperties(entity))
        columns.push_back(PropertyColumn::with(baseId, property, sorting));
    return columns;
}

} // namespace OrvUIObjects
