#pragma once

#include "Request.h"

#include <variant>

namespace OrvUIObjectsCore {

/// Exactly one request of the five kinds. Copies share it.
class ObjectsViewRequest {
public:
    /// In the order of the payloads.
    enum class Kind { Entity, ToMany, OrderedToMany, FetchRequest, FetchedProperty };
    using Payload = std::variant<std::shared_ptr<EntityRequest>, std::shared_ptr<ToManyRelationshipRequest>,
                                 std::shared_ptr<OrderedToManyRelationshipRequest>,
                                 std::shared_ptr<FetchRequestTemplateRequest>, std::shared_ptr<FetchedPropertyRequest>>;

    template <std::derived_from<Request> Wrapped>
    ObjectsViewRequest(std::shared_ptr<Wrapped> request)
        : _payload(std::move(request))
    {}

    Kind kind() const { return static_cast<Kind>(_payload.index()); }
    const Payload& payload() const { return _payload; }
    std::shared_ptr<Request> graphRequest() const;
    /// The request if it is of that class or derives from it, else null.
    template <std::derived_from<Request> Wrapped>
    std::shared_ptr<Wrapped> as() const
    {
        return std::dynamic_pointer_cast<Wrapped>(graphRequest());
    }

    const ContextRef& context() const { return graphRequest()->context(); }
    const NSEntityDescription* entity() const { return graphRequest()->entity(); }
    PredicateRef predicate() const { return graphRequest()->predicate(); }
    bool isValid() const { return graphRequest()->isValid(); }
    /// Not for a template or a fetched property.
    ObjectRef addObject() const { return graphRequest()->addObject(); }

    /// A new one of the request's kind, which has not fetched yet.
    std::unique_ptr<Coordinator> makeCoordinator() const;

private:
    Payload _payload;
};

} // namespace OrvUIObjectsCore
