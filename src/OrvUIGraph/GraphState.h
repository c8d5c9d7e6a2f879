#pragma once

#include "Forward.h"

#include <OrvUIObjectsCore/Request.h>

#include <variant>

namespace OrvUIGraph {

/// What the navigator's top page shows, with its selection and its filter. A copy is cheap whatever is selected.
class GraphState {
public:
    struct Entity {
        const NSEntityDescription* entity = nullptr;
        ObjectList selectedObjects;
        std::optional<QString> filterString;

        QString debugDescription() const;
    };

    struct FetchRequest {
        std::shared_ptr<OrvUIObjectsCore::FetchRequestTemplateRequest> templateRequest;
        ObjectList selectedObjects;
        std::optional<QString> filterString;

        QString debugDescription() const;
    };

    struct ToOne {
        ObjectRef object;
        const NSRelationshipDescription* relationship = nullptr;
        /// Null while the relationship is empty.
        ObjectRef relatedObject;

        QString debugDescription() const;
    };

    /// Ordered or not.
    struct ToMany {
        ObjectRef object;
        const NSRelationshipDescription* relationship = nullptr;
        ObjectList selectedObjects;
        std::optional<QString> filterString;

        QString debugDescription() const;
    };

    struct FetchedProperty {
        ObjectRef object;
        const NSFetchedPropertyDescription* fetchedProperty = nullptr;
        ObjectList selectedObjects;

        QString debugDescription() const;
    };

    /// There is no page.
    struct Empty {};

    using Payload = std::variant<Entity, FetchRequest, ToOne, ToMany, FetchedProperty, Empty>;

    GraphState() = default;
    template <std::convertible_to<Payload> Case>
    GraphState(Case payload)
        : _payload(std::move(payload))
    {}

    const Payload& payload() const { return _payload; }
    /// Null for a state of another case.
    template <typename Case>
    const Case* getIf() const
    {
        return std::get_if<Case>(&_payload);
    }
    bool isEmpty() const { return getIf<Empty>() != nullptr; }

    /// Nothing where there is no table.
    std::optional<ObjectList> selectedObjects() const;
    std::optional<QString> filterString() const;
    /// Of the objects in the table; on a to-one page, of the object that the relationship starts from.
    /// Null without a page, and for a fetched property that names no entity.
    const NSEntityDescription* entity() const;

    QString debugDescription() const;

private:
    Payload _payload = Empty();
};

} // namespace OrvUIGraph
