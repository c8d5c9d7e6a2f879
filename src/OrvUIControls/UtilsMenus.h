#pragma once

#include "MenuUtilsCreator.h"
#include "UtilsRequest.h"

namespace OrvUIControls {

/// What can be written into the attribute of all the objects. A date, an undefined or an object-ID attribute
/// has no menu, and is a programming error.
MenuItems attributeMenuItems(const AttributeUtilsRequest& request);

MenuItems relationshipMenuItems(const RelationshipUtilsRequest& request);

} // namespace OrvUIControls
