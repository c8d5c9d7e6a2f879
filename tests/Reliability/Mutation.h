#pragma once

#include <support/base/RandomValues.h>

namespace Testing {

/// Binary data with a few bytes changed where they matter, and now and then with its end cut off.
QByteArray withDamagedBytes(QByteArray data, RandomValues& random);

/// A text with a few words swapped for others of its own or for awkward ones, and pieces dropped or repeated.
/// Much of what comes out still parses, and so gets further than the parser.
QByteArray withDamagedText(QByteArray text, RandomValues& random);

} // namespace Testing
