#pragma once

#include "Forward.h"

#include <Persistence/context/ObjectList.h>

#include <QObject>

namespace OrvUIControls {

/// What the user asks the quick value utilities for: a property of one object, and the selection it belongs to.
class UtilsRequest final : public QObject {
    Q_OBJECT

public:
    /// The objects must contain the object.
    UtilsRequest(ObjectRef object, ObjectList objects, const NSPropertyDescription* property);
    UtilsRequest(const ObjectRef& object, const NSPropertyDescription* property);
    /// Points at the first of the objects, of which there must be one.
    UtilsRequest(const ObjectList& objects, const NSPropertyDescription* property);

    /// Reports dismissRequested().
    void dismiss();

    ObjectRef object;
    /// What the utilities act on.
    ObjectList objects;
    const NSPropertyDescription* property;

Q_SIGNALS:
    /// The presenter closes its popover.
    void dismissRequested();
};

/// A request whose property is known to be an attribute.
struct AttributeUtilsRequest {
    ObjectRef object;
    ObjectList objects;
    const NSAttributeDescription* attribute = nullptr;
};

/// A request whose property is known to be a relationship.
struct RelationshipUtilsRequest {
    ObjectRef object;
    const NSRelationshipDescription* relation = nullptr;
};

} // namespace OrvUIControls
