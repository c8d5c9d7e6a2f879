/*
 * Answers questions about a property change by looking at which of the two alternatives the
 * variant holds. The queries go through value() or relatedValue(), whose null result means that
 * the other kind is held.
 */
#include "Change.h"

#include "QUrl+PathComponents.h"

#include <Persistence/context/NSManagedObject.h>
#include <Persistence/model/NSRelationshipDescription.h>

namespace OrvKit {

QString ValueChange::description() const
{
    const QString path = pathComponents(object->objectID().uriRepresentation()).join('/');
    return QString("'%1.%2':  →  '%3'").arg(path, attribute->name(), newValue.debugDescription());
}

// Descriptions are compared by address, so a relationship with the same name in another model does
// not match.
bool RelatedValueChange::hasChanges(const NSRelationshipDescription* ofRelationship, const ObjectRef& ofObject) const
{
    return relationship == ofRelationship && object == ofObject;
}

Change::Change(ValueChange change)
    : _payload(std::move(change))
{}

Change::Change(RelatedValueChange change)
    : _payload(std::move(change))
{}

const NSPropertyDescription* Change::property() const
{
    if (const auto* change = value())
        return change->attribute;
    // Reached when value() is null, so the variant holds the relationship kind and std::get finds
    // it.
    return std::get<RelatedValueChange>(_payload).relationship;
}

bool Change::changes(const NSRelationshipDescription* relationship, const ObjectRef& object) const
{
    // Null for an attribute change, which therefore answers false whatever the arguments are.
    const auto* change = relatedValue();
    return change && change->hasChanges(relationship, object);
}

size_t Change::hash() const
{
    return Keel::hashOf(_payload);
}

} // namespace OrvKit
