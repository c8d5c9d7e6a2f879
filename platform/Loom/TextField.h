#pragma once

#include <Keel/Formatter.h>

#include <QLineEdit>

#include <functional>

namespace Loom {

/// Shows one value as text and lets the user edit it. Return, Tab and leaving the field commit; Escape cancels.
/// A text that the formatter cannot read is marked and never reported: Return and Tab stay in it, leaving drops it.
/// While it is marked, the tooltip says what the formatter expects.
///
/// Use objectValue() and stringValue(), not QLineEdit's text(): outside an edit that is only what is shown.
class TextField : public QLineEdit {
    Q_OBJECT

public:
    enum class Style {
        /// No border and no background, except while it is being edited.
        Plain,
        Bordered,
    };
    enum class Reporting { ChangedTextOnly, Always };
    enum class EndReason { Return, Tab, Backtab, Cancelled, Other };

    /// Bordered and editable.
    TextField();
    ~TextField() override;

    /// An invalid QVariant is nil.
    const QVariant& objectValue() const { return _value; }
    /// Leaves alone a text that the user is typing. A commit goes through here too.
    virtual void setObjectValue(const QVariant& value);
    /// The whole value, as the formatter writes it.
    QString stringValue() const;
    void setStringValue(const QString& text) { setObjectValue(text); }

    /// Without one the value is a string.
    const Keel::FormatterRef& formatter() const { return _formatter; }
    void setFormatter(Keel::FormatterRef formatter);

    Style fieldStyle() const { return _style; }
    void setStyle(Style style);
    /// Where a text that does not fit is cut, outside an edit. At the right end unless set.
    Qt::TextElideMode elideMode() const { return _elideMode; }
    void setElideMode(Qt::TextElideMode mode);

    /// When set, having the focus is not enough: editing begins with a click, Return or F2.
    bool requireBeginEditing() const { return _requireBeginEditing; }
    void setRequireBeginEditing(bool isRequired) { _requireBeginEditing = isRequired; }
    bool isEditable() const { return _isEditable; }
    void setEditable(bool isEditable);
    /// A field that is neither editable nor selectable takes no focus and lets clicks through to its parent.
    bool isSelectable() const { return _isSelectable; }
    void setSelectable(bool isSelectable);
    void setReporting(Reporting reporting) { _reporting = reporting; }

    bool isEditing() const { return _textBeforeEditing.has_value(); }
    bool isMarkedUnreadable() const { return _isMarkedUnreadable; }
    /// Takes the focus and selects all, if the field is editable.
    void beginEditing();
    /// False when the text cannot be read; the edit then goes on.
    bool commitEditing() { return commit(EndReason::Other); }
    void cancelEditing();

    /// Drops a pending edit.
    virtual void prepareForReuse() { cancelEditing(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    /// With the new value, which the field already holds, when the user has changed the text and commits it.
    /// Without a formatter an empty text is nil.
    void editingEnded(const QVariant& value);
    /// After every edit, however it ended. A table listens to this on its cell editor.
    void editingStopped(Loom::TextField::EndReason reason);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool hasTypedText() const;
    bool isSelectingText() const;
    void startEditing();
    bool commit(EndReason reason);
    void stopEditing();
    void showValue();
    void updateInteraction();
    void setMarkedUnreadable(bool isMarked);
    /// Why the text is refused, and what is expected instead.
    QString refusal() const;
    void paintRestingText(QPainter& painter) const;

    QVariant _value;
    Keel::FormatterRef _formatter;
    std::optional<QString> _textBeforeEditing;
    Style _style = Style::Bordered;
    Reporting _reporting = Reporting::ChangedTextOnly;
    Qt::TextElideMode _elideMode = Qt::ElideRight;
    bool _requireBeginEditing = false;
    bool _isEditable = true;
    bool _isSelectable = true;
    bool _isMarkedUnreadable = false;
    QString _toolTipOutsideRefusal;
};

/// These act on whatever field is being edited inside the view, which may be a whole window.
/// Commit before saving, and end before the fields are given other objects to show.

/// False when the text cannot be read; the edit then goes on.
bool commitEditing(const QWidget* view);
void cancelEditing(const QWidget* view);
/// Commits, or cancels when the text cannot be read.
void endEditing(const QWidget* view);

} // namespace Loom
