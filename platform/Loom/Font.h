#pragma once

#include <QFont>

namespace Loom {

enum class TextStyle { Title2, Headline, Body, Callout, Caption1 };

/// The fonts of the look. Sizes are in the units of layouts: Title2 17, Headline and Body 13, Callout 12, Caption1 11.
namespace Fonts {

QFont textStyle(TextStyle style);
QFont boldTextStyle(TextStyle style);

QFont body();
QFont headline();
/// The body font at another size.
QFont body(int size);

} // namespace Fonts

} // namespace Loom
