#pragma once

#include <Persistence/values/Forward.h>
#include <Persistence/values/Value.h>

#include <QString>

#include <optional>
#include <vector>

namespace Persistence {

/// A condition on an object or a value. Immutable.
class NSPredicate : public std::enable_shared_from_this<NSPredicate> {
public:
    virtual ~NSPredicate() = default;

    static PredicateRef truePredicate();
    static PredicateRef falsePredicate();
    /// Parses the usual notation; each %K and %@ takes the next argument. Throws an NSError for a malformed text.
    static PredicateRef withFormat(const QString& format, const std::vector<Value>& arguments = {});
    /// Stands for a predicate of a model that cannot be evaluated here. Only using it fails.
    static PredicateRef unsupported(QString text);

    /// Throws an NSError when the predicate is unsupported, has an unbound variable or names an unknown key.
    virtual bool evaluate(const Value& object) const = 0;
    virtual QString predicateFormat() const = 0;
    /// With the given variables replaced by constants. Others stay.
    virtual PredicateRef withSubstitutionVariables(const Value::Dictionary& variables) const = 0;
    /// The answer of TRUEPREDICATE and FALSEPREDICATE; nothing for any other.
    virtual std::optional<bool> constantValue() const { return std::nullopt; }

    /// Predicates are equal when they read the same.
    bool operator==(const NSPredicate& other) const { return predicateFormat() == other.predicateFormat(); }
};

} // namespace Persistence
