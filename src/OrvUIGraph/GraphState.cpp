/*
 * Answers questions about a page's state by visiting its payload. selectedObjects() and
 * filterString() test at compile time whether a case has the member, so a new case with a member
 * of that name is picked up by itself. entity() and the outer debugDescription() list the cases by
 * hand, so a new case must be added to both.
 */
#include "GraphState.h"

#include <Keel/Overloaded.h>
#include <OrvUIObject/IDTexts.h>

namespace OrvUIGraph {

namespace {

QString idText(const ObjectRef& object, const QString& absent = "<none>")
{
    return object ? OrvUIObject::idText(object->objectID()) : absent;
}

QString selectionText(const ObjectList& objects)
{
    QStringList lines{"Selection:"};
    // The IDs are read from the list by index, without asking it for the objects.
    for (int index = 0; index < objects.size(); ++index)
        lines.append(OrvUIObject::idText(objects.objectID(index)));
    if (objects.isEmpty())
        lines.append("<none>");
    return lines.join('\n');
}

QString headed(const QString& kind, const QString& text)
{
    return kind + " Payload\n==============\n" + text;
}

} // namespace

std::optional<ObjectList> GraphState::selectedObjects() const
{
    return std::visit(
        [](const auto& payload) -> std::optional<ObjectList> {
            // ToOne and Empty have no such member and give nullopt. A table with nothing selected
            // gives an empty list instead, so callers can tell the two apart.
            if constexpr (requires { payload.selectedObjects; })
                return payload.selectedObjects;
            return std::nullopt;
        },
        _payload);
}

std::optional<QString> GraphState::filterString() const
{
    return std::visit(
        [](const auto& payload) -> std::optional<QString> {
            // FetchedProperty has a selection but no filter, so it ends in nullopt here. For the
            // other tables nullopt means that no filter is set.
            if constexpr (requires { payload.filterString; })
                return payload.filterString;
            return std::nullopt;
        },
        _payload);
}

const NSEntityDescription* GraphState::entity() const
{
    // std::visit needs one return type from all the cases. The Empty case spells it out, since a
    // bare nullptr would be deduced as another type.
    const Keel::Overloaded entityOf{
        [](const Entity& page) { return page.entity; },
        [](const FetchRequest& page) { return page.templateRequest->entity(); },
        [](const ToOne& page) { return page.object ? page.object->entity() : nullptr; },
        [](const ToMany& page) { return page.relationship->destinationEntity(); },
        [](const FetchedProperty& page) {
            const auto& request = page.fetchedProperty->fetchRequest();
            // The property may have no fetch request, and then there is no entity to name.
            return request ? request->entity : nullptr;
        },
        [](Empty) -> const NSEntityDescription* { return nullptr; },
    };
    return std::visit(entityOf, _payload);
}

QString GraphState::debugDescription() const
{
    // For a to-one page this gives just the ID of the starting object; ToOne::debugDescription()
    // adds the relationship and the related object.
    const Keel::Overloaded textOf{
        [](const Entity& page) { return headed("Entity", page.debugDescription()); },
        [](const FetchRequest& page) { return headed("Fetch Request", page.debugDescription()); },
        [](const ToOne& page) { return headed("To One", idText(page.object, "no object")); },
        [](const ToMany& page) { return headed("To Many", page.debugDescription()); },
        [](const FetchedProperty& page) { return headed("Fetched Property", page.debugDescription()); },
        [](Empty) { return QString("<empty>"); },
    };
    return std::visit(textOf, _payload);
}

QString GraphState::Entity::debugDescription() const
{
    // Both texts go into one arg() call, so a "%2" inside the entity's name is not taken for a
    // placeholder.
    return QString("Entity: %1\n%2").arg(entity->name(), selectionText(selectedObjects));
}

QString GraphState::FetchRequest::debugDescription() const
{
    return selectionText(selectedObjects);
}

QString GraphState::ToOne::debugDescription() const
{
    return QString("Object: %1\nRelationship: %2\nRelated: %3")
        .arg(idText(object), relationship->name(), idText(relatedObject));
}

QString GraphState::ToMany::debugDescription() const
{
    return QString("Object: %1\nRelationship: %2\n%3")
        .arg(idText(object), relationship->name(), selectionText(selectedObjects));
}

QString GraphState::FetchedProperty::debugDescription() const
{
    return QString("Object: %1\nFetched Property: %2\n%3")
        .arg(idText(object), fetchedProperty->name(), selectionText(selectedObjects));
}

} // namespace OrvUIGraph
