/*
 * Maps a property, or an attribute type alone, to an icon and matching words. The view and the two
 * free functions all draw on the kindOf overloads, so a type has the same icon and text in each.
 */
#include "TypeIcon.h"

#include <Keel/Fatal.h>
#include <OrvAssets/Icons.h>
#include <OrvKit/NSRelationshipDescription+ToOne.h>

namespace OrvUIObject {

namespace {

// A default one, with a null icon and empty text, stands for nothing to show.
struct Kind {
    QIcon icon;
    QString toolTip;
};

Kind kindOf(OrvKit::AttributeType type)
{
    using enum OrvKit::AttributeType;
    // There is no default label, so a compiler can warn about a type that is not listed.
    switch (type) {
    case Integer:
    case Double:
        return {OrvAssets::typeIconNumber(), "Number Attribute"};
    case String:
        return {OrvAssets::typeIconString(), "String Attribute"};
    case Boolean:
        return {OrvAssets::typeIconBoolean(), "Boolean Attribute"};
    case Date:
        return {OrvAssets::typeIconDate(), "Date Attribute"};
    case BinaryData:
        return {OrvAssets::typeIconBinaryData(), "Binary Attribute"};
    case Uuid:
        return {OrvAssets::typeIconUUID(), "UUID Attribute"};
    case Uri:
        return {OrvAssets::typeIconURI(), "URI/URL Attribute"};
    case Transformable:
        return {OrvAssets::typeIconTransformable(), "Transformable Attribute"};
    case Undefined:
    case ObjectId:
        break;
    }
    Keel::fatal("An attribute of this type has no icon");
}

// An attribute is decided by its type, so one of type Undefined or ObjectId is fatal here too. A
// property of no known kind gets an empty Kind instead.
Kind kindOf(const NSPropertyDescription& property)
{
    if (const auto* attribute = property.asAttribute())
        return kindOf(OrvKit::type(attribute));
    if (const auto* relationship = property.asRelationship()) {
        return OrvKit::isToOne(relationship) ? Kind{OrvAssets::typeIconToOneRelation(), "To One Relationship"}
                                             : Kind{OrvAssets::typeIconToManyRelation(), "To Many Relationship"};
    }
    if (property.asFetchedProperty())
        return {OrvAssets::typeIconFetchedProperty(), "Fetched Property"};
    return {};
}

} // namespace

void TypeIcon::setProperty(const NSPropertyDescription* property)
{
    // For null, the empty Kind also clears image, tool tip and accessible name, so nothing of the
    // former property stays behind in the hidden view.
    const Kind kind = property ? kindOf(*property) : Kind();
    setImage(kind.icon);
    setToolTip(kind.toolTip);
    setAccessibleName(kind.toolTip);
    setHidden(property == nullptr);
}

void TypeIcon::prepareForReuse()
{
    ImageView::prepareForReuse();
    // Runs after the base class has reset itself, and leaves a recycled view hidden until it is
    // given a property.
    setProperty(nullptr);
}

QIcon typeIcon(OrvKit::AttributeType type)
{
    return kindOf(type).icon;
}

QString typeIconToolTip(OrvKit::AttributeType type)
{
    return kindOf(type).toolTip;
}

} // namespace OrvUIObject
