#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// The values that the random utilities write. Each is uniformly distributed.
namespace OrvUIControls::RandomValues {

/// From `min` up to, but without, `max`.
qint64 integer(qint64 min, qint64 max);
/// Both from 0 up to, but without, a million.
double doubleValue();
float floatValue();
/// Ten lowercase letters.
QString string();
bool boolean();
/// True, false or nothing.
std::optional<bool> optionalBoolean();
/// Ten bytes from the system's cryptographic source; nothing when that fails.
std::optional<QByteArray> data();

} // namespace OrvUIControls::RandomValues
