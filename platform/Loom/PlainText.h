#pragma once

#include <QString>

/// Qt reads markup into some texts. These make text from a model or a store show as it is.
/// Loom's own controls take plain text and need none of them.
namespace Loom {

/// For QAction, QMenu, QCheckBox and QToolButton titles, where & is a mnemonic and a tab starts the shortcut.
QString plainTitle(const QString& text);

/// For QWidget::setToolTip(), which takes `<b>` for markup. Its line breaks stay, a long line wraps, and a very long
/// text is cut.
QString plainToolTip(const QString& text);

/// One line that is quick to lay out: a line break becomes ↵, and a very long text loses its middle.
QString singleLine(const QString& text, qsizetype maximumLength = 1000);

} // namespace Loom
