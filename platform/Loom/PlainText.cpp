/*
 * Turns arbitrary text into forms that Qt's titles and tooltips show literally. The functions
 * shorten first and escape afterwards, so a cut cannot split an escape sequence, and the limits
 * count characters of the original text.
 */
#include "PlainText.h"

namespace Loom {
namespace {

constexpr qsizetype longestTitle = 120;
constexpr qsizetype longestToolTip = 1000;
constexpr qsizetype longestUnwrappedToolTip = 80;

QString withoutMiddle(const QString& text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    // With a length of 120, a text of 200 keeps its first 60 and last 60 characters around the
    // ellipsis, 121 in all. If a cut falls inside a surrogate pair, the half left over is dropped
    // too.
    QStringView head = QStringView(text).first(length / 2);
    QStringView tail = QStringView(text).last(length / 2);
    if (!head.isEmpty() && head.back().isHighSurrogate())
        head.chop(1);
    if (!tail.isEmpty() && tail.front().isLowSurrogate())
        tail = tail.sliced(1);
    return head.toString() + u'…' + tail.toString();
}

bool isLineBreak(QChar character)
{
    return character == u'\n' || character == u'\r' || character == QChar::LineSeparator
           || character == QChar::ParagraphSeparator;
}

/// Qt takes U+009C for the start of a shorter variant of the text, and would drop what follows.
bool isUnprintable(QChar character)
{
    return character < u' ' || character == QChar(0x9c) || isLineBreak(character);
}

} // namespace

QString plainTitle(const QString& text)
{
    return singleLine(text, longestTitle).replace(u'&', "&&");
}

QString plainToolTip(const QString& text)
{
    if (text.isEmpty())
        return {};
    // Lines that are short enough keep their breaks and nothing else.
    const QStringList lines = text.split(u'\n');
    // One line of more than 80 characters lets the whole tooltip wrap; otherwise "pre" keeps each
    // line unbroken.
    const bool isLong =
        std::ranges::any_of(lines, [](const QString& line) { return line.size() > longestUnwrappedToolTip; });
    const QString wrapping = isLong ? "pre-wrap" : "pre";
    return "<p style='white-space:" + wrapping + "'>" + withoutMiddle(text, longestToolTip).toHtmlEscaped() + "</p>";
}

QString singleLine(const QString& text, qsizetype maximumLength)
{
    QString line = withoutMiddle(text, maximumLength);
    // Text with nothing to replace returns here; the const view keeps the search from detaching
    // the string.
    if (std::ranges::none_of(std::as_const(line), isUnprintable))
        return line;
    // Otherwise a Windows line break would become two ↵ instead of one.
    line.replace("\r\n", "\n");
    for (QChar& character : line) {
        if (isUnprintable(character))
            character = isLineBreak(character) ? u'↵' : u' ';
    }
    return line;
}

} // namespace Loom
