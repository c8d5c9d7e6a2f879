#pragma once

#include "NSPropertyDescription.h"

namespace Persistence {

/// What deleting an object does to the objects it is related to. The numbers are those of model files.
enum class NSDeleteRule : int { NoAction = 0, Nullify = 1, Cascade = 2, Deny = 3 };

/// A property that leads to other objects.
class NSRelationshipDescription final : public NSPropertyDescription {
public:
    /// Never null in a loaded model.
    const NSEntityDescription* destinationEntity() const { return _destinationEntity; }
    void setDestinationEntity(const NSEntityDescription* entity) { _destinationEntity = entity; }
    /// In a loaded model: null, or a relationship of the destination whose own inverse is this one.
    const NSRelationshipDescription* inverseRelationship() const { return _inverseRelationship; }
    void setInverseRelationship(const NSRelationshipDescription* inverse) { _inverseRelationship = inverse; }

    int minCount() const { return _minCount; }
    void setMinCount(int count) { _minCount = count; }
    /// 1 for a to-one relationship; 0 or -1 for no upper bound.
    int maxCount() const { return _maxCount; }
    void setMaxCount(int count) { _maxCount = count; }
    bool isToMany() const { return _maxCount != 1; }

    bool isOrdered() const { return _isOrdered; }
    void setOrdered(bool isOrdered) { _isOrdered = isOrdered; }
    NSDeleteRule deleteRule() const { return _deleteRule; }
    void setDeleteRule(NSDeleteRule rule) { _deleteRule = rule; }

    const NSRelationshipDescription* asRelationship() const override { return this; }

private:
    const NSEntityDescription* _destinationEntity = nullptr;
    const NSRelationshipDescription* _inverseRelationship = nullptr;
    int _minCount = 0;
    int _maxCount = 0;
    bool _isOrdered = false;
    NSDeleteRule _deleteRule = NSDeleteRule::Nullify;
};

} // namespace Persistence
