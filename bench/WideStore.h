#pragma once

#include <QString>

namespace Bench {

/// Writes a compiled model of that many entities in a ring, each linked to the next and the previous one.
void createWideModel(const QString& folder, int numberOfEntities);
/// Sets up an empty store for that model, and opens it on the editor screen.
void openWideStore(const QString& folder);

} // namespace Bench
