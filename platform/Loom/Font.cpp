/*
 * The fonts here end in body(int), which fixes family and hinting; textStyle() picks the size and
 * boldTextStyle() sets a heavier weight on the result.
 */
#include "Font.h"

#include <QFontDatabase>

namespace Loom::Fonts {

QFont textStyle(TextStyle style)
{
    switch (style) {
    case TextStyle::Title2:
        return body(17);
    // Comes back here with Body, so a headline is 13 pixels and DemiBold.
    case TextStyle::Headline:
        return boldTextStyle(TextStyle::Body);
    case TextStyle::Callout:
        return body(12);
    case TextStyle::Caption1:
        return body(11);
    case TextStyle::Body:
        break;
    }
    return body(13);
}

QFont boldTextStyle(TextStyle style)
{
    QFont font = textStyle(style);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont body()
{
    return textStyle(TextStyle::Body);
}

QFont headline()
{
    return textStyle(TextStyle::Headline);
}

QFont body(int size)
{
    // Chosen on the first call, which needs a QGuiApplication, and then kept: a family registered
    // later is not noticed.
    static const QString family =
        QFontDatabase::hasFamily("Inter") ? "Inter" : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    QFont font(family);
    font.setPixelSize(size);
    // Full hinting rounds each letter's width, which spaces a text unevenly.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

} // namespace Loom::Fonts
