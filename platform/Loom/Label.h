#pragma once

#include "Color.h"
#include "Font.h"

#include <QLabel>

namespace Loom {

/// Plain text, never markup. A one-line label gives way when room is short: it elides, and its tool tip then has the
/// whole text. A wrapping label grows in height.
class Label : public QLabel {
public:
    explicit Label(const QString& text = {}, const QFont& font = Fonts::body());
    /// A new label for the caller to own.
    static Label* wrapping(const QString& text = {}, const QFont& font = Fonts::body());

    const Color& textColor() const { return _textColor; }
    void setTextColor(const Color& color);

    /// At the right end unless set. With Qt::ElideNone the label insists on its whole width.
    Qt::TextElideMode elideMode() const { return _elideMode; }
    void setElideMode(Qt::TextElideMode mode);

    /// Shown while the text is empty.
    const QString& placeholder() const { return _placeholder; }
    void setPlaceholder(const QString& placeholder);

    /// The width at which a wrapping label would like to wrap.
    void setPreferredMaxLayoutWidth(int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString shownText() const;

    Color _textColor = Colors::label();
    Qt::TextElideMode _elideMode = Qt::ElideRight;
    QString _placeholder;
    int _preferredMaxLayoutWidth = 360;
};

} // namespace Loom
