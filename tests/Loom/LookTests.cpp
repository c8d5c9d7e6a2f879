/*
 * Checks what is drawn and measured rather than what is stored: symbols are rendered to pixels,
 * colours are compared before and after a change of appearance, and labels are judged by their
 * size. The text tests feed in markup, mnemonics, line breaks and surrogate pairs, and expect them
 * to show as written.
 */
#include <Loom/Bundle.h>
#include <Loom/Button.h>
#include <Loom/Label.h>
#include <Loom/Look.h>
#include <Loom/PlainText.h>
#include <Loom/View.h>
#include <support/base/Environment.h>

#include <QScopeGuard>
#include <QTextDocument>

#include <gmock/gmock.h>

namespace Colors = Loom::Colors;
using Loom::Appearance;
using Loom::Bundle;
using Loom::Button;
using Loom::Label;
using Loom::plainTitle;
using Loom::plainToolTip;
using Loom::setAppearance;
using Loom::singleLine;
using Loom::Symbol;
using Loom::SymbolEntry;
using Loom::symbolTable;
using Loom::View;

namespace {

// Finds the colour a symbol is drawn in. Edge pixels are blended and translucent, so the pixel
// with the highest alpha counts, and the first one wins a tie. One index covers both axes: at
// width 64, pixel 130 is x 2, y 2. An empty image gives transparent.
QColor mostOpaqueColor(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    QColor best = Qt::transparent;
    for (int pixel = 0; pixel < image.width() * image.height(); ++pixel) {
        if (const QColor color = image.pixelColor(pixel % image.width(), pixel / image.width());
            color.alpha() > best.alpha())
            best = color;
    }
    return best;
}

} // namespace

TEST(Look, EverySymbolHasAnIcon)
{
    for (const SymbolEntry& entry : symbolTable) {
        const QPixmap pixmap = Symbol(entry).icon().pixmap(64);
        EXPECT_EQ(pixmap.size(), QSize(64, 64)) << entry.name;
        EXPECT_EQ(mostOpaqueColor(pixmap), Colors::label().resolved()) << entry.name;
    }
}

TEST(Look, WhatExistsFollowsAChangeOfAppearance)
{
    // The appearance is shared by the whole process, so it is put back however the test ends.
    const auto restore = qScopeGuard([] { setAppearance(Appearance::Light); });
    View view({Bundle("LoomTests").color("row/hover").withAlpha(1)});
    // Created once and drawn under both appearances, so the icon itself has to pick up the new
    // colour.
    const QIcon icon = Symbol("cube").icon();
    const QWidget plain;
    EXPECT_EQ(view.grab().toImage().pixelColor(1, 1), Qt::red);
    EXPECT_LT(mostOpaqueColor(icon.pixmap(64)).lightness(), 64);

    setAppearance(Appearance::Dark);
    Testing::turnEventLoop();
    EXPECT_EQ(view.grab().toImage().pixelColor(1, 1), Qt::blue);
    EXPECT_GT(mostOpaqueColor(icon.pixmap(64)).lightness(), 192);
    EXPECT_LT(plain.palette().window().color().lightness(), 64);
}

TEST(Bundle, ChoosesTheFormForACountAndFallsBackOnTheKey)
{
    const Bundle bundle("LoomTests");
    EXPECT_EQ(bundle.localizedString("Counts", "Title"), "A title");
    EXPECT_EQ(bundle.localizedString("Counts", "%d thing(s)", 0), "0 things");
    EXPECT_EQ(bundle.localizedString("Counts", "%d thing(s)", 1), "1 thing");
    EXPECT_EQ(bundle.localizedString("Counts", "%d thing(s)", 2), "2 things");
    // Without a table the key serves as the text. The count is still filled in, but no form is
    // chosen, so "(s)" stays.
    EXPECT_EQ(bundle.localizedString("Missing", "%d thing(s)", 3), "3 thing(s)");
}

TEST(PlainText, MarkupAndMnemonicsShowAsTheyAre)
{
    QTextDocument toolTip;
    // Reading the result as HTML must give back the tags, the entity and both spaces.
    toolTip.setHtml(plainToolTip("<b>x</b> &amp;  y"));
    EXPECT_EQ(toolTip.toPlainText(), "<b>x</b> &amp;  y");

    // Qt takes a single & as the mark of a mnemonic, so it is doubled.
    EXPECT_EQ(plainTitle("a&b\tc"), "a&&b c");
    EXPECT_TRUE(Button("a&b").shortcut().isEmpty());
    // Were the tags interpreted, both labels would show one letter. Shown literally, the first has
    // eight characters.
    EXPECT_GT(Label("<b>x</b>").sizeHint().width(), 3 * Label("x").sizeHint().width());
}

TEST(PlainText, ASingleLineMarksBreaksAndSplitsNoCharacter)
{
    // A carriage return with its line feed counts as one break and gets one mark.
    EXPECT_EQ(singleLine("a\r\nb\nc"), "a↵b↵c");
    // An emoji takes two QString units. Cutting strictly at the limit of 4 would leave half of
    // one, so both are dropped and the result is shorter than allowed.
    EXPECT_EQ(singleLine("a😀bbbb😀c", 4), "a…c");
}

TEST(Label, WrapsEvenAWordThatIsTooLong)
{
    // A run of 200 letters has no space to break at, so the label must break inside the word.
    const std::unique_ptr<Label> label(Label::wrapping(QString(200, u'm')));
    label->setPreferredMaxLayoutWidth(300);
    EXPECT_LE(label->sizeHint().width(), 300);
    EXPECT_GT(label->heightForWidth(150), label->sizeHint().height());
}
