#pragma once

#include <Persistence/values/Forward.h>

#include <QString>

#include <compare>

namespace Persistence {

/// One criterion of an order: a key path, or "objectID". Values are ordered as Value::compare() says.
struct NSSortDescriptor {
    QString key;
    bool ascending = true;

    std::weak_ordering compare(const Value& first, const Value& second) const;

    bool operator==(const NSSortDescriptor&) const = default;
};

} // namespace Persistence
