#pragma once

#include <Persistence/model/NSFetchRequest.h>

#include <QMetaType>
#include <QString>

#include <optional>
#include <variant>

namespace Plinth {

struct FetchRequestTemplate {
    QString name;
    Persistence::NSFetchRequest fetchRequest;
};

/// An entry of the model tree: an entity or a fetch-request template.
using Selection = std::variant<const Persistence::NSEntityDescription*, FetchRequestTemplate>;

} // namespace Plinth

// A selection goes by signal. Qt's type information would compare it, which its alternatives do not allow.
template <>
struct QTypeTraits::has_operator_equal<std::optional<Plinth::Selection>> : std::false_type {};
template <>
struct QTypeTraits::has_operator_less_than<std::optional<Plinth::Selection>> : std::false_type {};
