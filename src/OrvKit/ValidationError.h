#pragma once

#include "Forward.h"

#include <Keel/Hash.h>

#include <QString>

namespace OrvKit {

/// One problem with one property of an object.
struct ValidationError {
    /// The property's name.
    QString key;
    QString localizedDescription;
    /// The rule that refused the value, if it was one.
    PredicateRef predicate;

    bool operator==(const ValidationError& other) const;
    size_t hash() const;
};

} // namespace OrvKit

template <>
struct std::hash<OrvKit::ValidationError> : Keel::MemberHash {};
