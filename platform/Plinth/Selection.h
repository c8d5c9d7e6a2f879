#pragma once

#include <Persistence/model/NSFetchRequest.h>

#include <QString>

#include <variant>

namespace Plinth {

struct FetchRequestTemplate {
    QString name;
    Persistence::NSFetchRequest fetchRequest;
};

/// An entry of the model tree: an entity or a fetch-request template.
using Selection = std::variant<const Persistence::NSEntityDescription*, FetchRequestTemplate>;

} // namespace Plinth
