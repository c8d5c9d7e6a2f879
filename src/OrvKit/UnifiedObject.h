#pragma once

#include "Unified.h"
#include "ValidationErrors.h"

#include <set>

namespace OrvKit {

/// One or several objects of an entity, seen as one. It is taken once, and does not follow later changes.
class UnifiedObject {
public:
    virtual ~UnifiedObject() = default;

    /// The name must be that of an attribute whose type hasObjectValue().
    virtual UnifiedValue unifiedValue(const QString& name) const = 0;
    /// The name must be that of a relationship or fetched property. Several objects never have a common count.
    virtual UnifiedCount unifiedCount(const QString& name) const = 0;
    virtual const ValidationErrors& errors() const = 0;
    virtual UnifiedState state() const = 0;
    /// The names of the properties that at least one of the objects has changed.
    virtual const std::set<QString>& changedProperties() const = 0;

    UnifiedValue unifiedValue(const NSAttributeDescription* attribute) const;
    UnifiedCount unifiedCount(const NSRelationshipDescription* relationship) const;
    UnifiedSnapshot snapshot() const;
};

/// The list must not be empty. It is read only as far as some attribute still agrees.
UnifiedObjectRef unifiedObject(const NSEntityDescription* entity, const ObjectList& objects);
/// The same, from the one that was made of the same objects before. While their context announces changes, only what
/// those changes can affect is read again.
UnifiedObjectRef unifiedObject(const NSEntityDescription* entity, const ObjectList& objects,
                               const UnifiedObjectRef& before);
UnifiedObjectRef unifiedObject(const NSEntityDescription* entity, const ObjectRef& object);

} // namespace OrvKit
