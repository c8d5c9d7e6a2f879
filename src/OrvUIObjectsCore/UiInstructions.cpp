/*
 * Sorts the properties of a reload by kind, and gathers or trims the rows that a set of
 * instructions redraws.
 */
#include "UiInstructions.h"

#include <Persistence/model/NSPropertyDescription.h>

namespace OrvUIObjectsCore {

namespace {

template <typename Kind>
std::set<const Kind*> propertiesOfKind(const std::set<const NSPropertyDescription*>& properties,
                                       const Kind* (NSPropertyDescription::*asKind)() const)
{
    // The conversion returns null for a property of another kind, which is how the others are left
    // out.
    std::set<const Kind*> found;
    for (const auto* property : properties) {
        if (const Kind* match = (property->*asKind)())
            found.insert(match);
    }
    return found;
}

} // namespace

std::set<const NSAttributeDescription*> ReloadInstruction::attributes() const
{
    return propertiesOfKind(properties, &NSPropertyDescription::asAttribute);
}

std::set<const NSRelationshipDescription*> ReloadInstruction::relationships() const
{
    return propertiesOfKind(properties, &NSPropertyDescription::asRelationship);
}

Keel::IndexSet UiInstructions::rowsToRedraw() const
{
    // A row that several reloads name is in the set once.
    Keel::IndexSet rows;
    for (const ReloadInstruction& reload : reloads)
        rows.insertAll(reload.rows);
    return rows;
}

void UiInstructions::reloadNoInsertedRows()
{
    // Both sets are positions after the change, so they can be subtracted directly. With row 2
    // inserted, a reload of 2 and 5 keeps 5, and a reload of 2 alone is erased below.
    for (ReloadInstruction& reload : reloads)
        reload.rows = reload.rows.without(insertions);
    std::erase_if(reloads, [](const ReloadInstruction& reload) { return reload.rows.isEmpty(); });
}

} // namespace OrvUIObjectsCore
