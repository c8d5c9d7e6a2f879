/*
 * Chooses the creator for a request's property. The relationship branch comes first and returns
 * either way, so the attribute checks below see no relationship.
 */
#include "UtilsProvider.h"

#include "DateUtilsCreator.h"
#include "UtilsMenus.h"

#include <OrvKit/AttributeType.h>

namespace OrvUIControls {

std::unique_ptr<UtilsCreating> UtilsProvider::makeCreator(const UtilsRequestRef& request) const
{
    if (const auto* relationship = request->property->asRelationship()) {
        // The relationship menu's request holds one object and no list, so two or more objects get
        // none.
        if (request->objects.size() > 1)
            return nullptr;
        return std::make_unique<MenuUtilsCreator>(
            std::bind_front(relationshipMenuItems, RelationshipUtilsRequest{request->object, relationship}));
    }

    const auto* attribute = request->property->asAttribute();
    // asAttribute() may give null, so this test comes before the uses of attribute.
    if (!attribute || attribute->isDerived() || !OrvKit::hasObjectValue(OrvKit::type(attribute)))
        return nullptr;
    if (OrvKit::type(attribute) == OrvKit::AttributeType::Date)
        return std::make_unique<DateUtilsCreator>(request, request->objects, attribute);
    return std::make_unique<MenuUtilsCreator>(
        std::bind_front(attributeMenuItems, AttributeUtilsRequest{request->object, request->objects, attribute}));
}

} // namespace OrvUIControls
