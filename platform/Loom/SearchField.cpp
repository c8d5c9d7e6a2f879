/*
 * Turns typing into search requests: a request waits until typing pauses for 250 ms, while Return,
 * Escape or emptying the field sends it at once. Each path ends in report(), which also cancels a
 * waiting request.
 */
#include "SearchField.h"

#include "Symbol.h"

#include <QKeyEvent>
#include <QPainter>

namespace Loom {
namespace {

constexpr std::chrono::milliseconds typingPause(250);
constexpr int magnifierSize = 12;

} // namespace

SearchField::SearchField()
{
    setPlaceholderText("Search");
    setAccessibleName("Search");
    setClearButtonEnabled(true);
    // The magnifier is painted from 8 to 20 pixels, so the text starts after it.
    setTextMargins(magnifierSize + 8, 0, 0, 0);

    _pause.setSingleShot(true);
    _pause.setInterval(typingPause);
    connect(&_pause, &QTimer::timeout, this, [this] {
        // textEdited is not emitted for setText(), so text set by code during the pause differs
        // from the typed text and is not reported.
        if (text() == _typedText)
            report();
    });
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        _typedText = text;
        if (text.isEmpty())
            report();
        else
            _pause.start();
    });
}

void SearchField::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    Symbol("magnifyingglass")
        .icon(Colors::secondaryLabel())
        .paint(&painter, QRect(8, 0, magnifierSize, height()), Qt::AlignCenter,
               isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

void SearchField::keyPressEvent(QKeyEvent* event)
{
    // In an empty field Escape goes on to QLineEdit. Otherwise the text is cleared by setText(),
    // which emits no textEdited, so the report is made here.
    if (event->key() == Qt::Key_Escape && !text().isEmpty()) {
        setText({});
        report();
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        report();
    } else {
        QLineEdit::keyPressEvent(event);
    }
}

void SearchField::report()
{
    _pause.stop();
    Q_EMIT searchRequested(text());
}

} // namespace Loom
