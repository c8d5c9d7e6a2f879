#pragma once

#include <QByteArray>

#include <functional>

namespace OrvUIControls {

/// Lets the user choose a file, without blocking, and hands over its bytes.
/// A file that cannot be read gives an alert instead.
void chooseFileContents(const std::function<void(const QByteArray&)>& onContents);

} // namespace OrvUIControls
