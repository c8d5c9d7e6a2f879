#pragma once

#include <QStringList>

namespace Keel {

/// Names in a sentence: "A", "A and B", "A, B and C". A file can list any number, so past ten only the first ten are
/// named: "A, B, C, D, E, F, G, H, I, J and 5 more".
QString joinedNames(QStringList names);

} // namespace Keel
