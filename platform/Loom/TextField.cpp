/*
 * Holds a field's value and the rules of its edit. startEditing() fills _textBeforeEditing, whose
 * presence means that an edit is on; commit() reads the typed text back into a value, and
 * stopEditing() returns to the resting display. showValue() puts the value into the line edit but
 * leaves typed text alone. The free functions find the edited field inside a view through the
 * shared list fieldsBeingEdited.
 */
#include "TextField.h"

#include "PlainText.h"
#include "look/Drawing.h"

#include <QPointer>
#include <QToolTip>

namespace Loom {
namespace {

/// A field stays in its edit while its window is in the background, so the focus does not tell which these are.
std::vector<TextField*> fieldsBeingEdited;

TextField* fieldBeingEdited(const QWidget* view)
{
    // isAncestorOf() also holds for the widget itself, so a field can be passed as the view.
    const auto found = std::ranges::find_if(
        fieldsBeingEdited, [view](const TextField* field) { return view && view->isAncestorOf(field); });
    return found == fieldsBeingEdited.end() ? nullptr : *found;
}

} // namespace

TextField::TextField()
{
    // QLineEdit would otherwise cut a text after 32767 characters.
    setMaxLength(std::numeric_limits<int>::max());
    // The field paints its own bezel.
    setFrame(false);
    // These 4 are part of textInset in the painting code; if the two disagree, the text shifts
    // when an edit begins.
    setTextMargins(4, 0, 4, 0);
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::transparent);
    setPalette(palette);
    updateInteraction();
    // textEdited comes from the user's changes and not from setText(), so the first one after a
    // refusal removes the mark.
    connect(this, &QLineEdit::textEdited, this, [this] { setMarkedUnreadable(false); });
}

TextField::~TextField()
{
    std::erase(fieldsBeingEdited, this);
}

void TextField::setObjectValue(const QVariant& value)
{
    _value = value;
    showValue();
}

QString TextField::stringValue() const
{
    return _formatter ? _formatter->string(_value).value_or(QString()) : _value.toString();
}

void TextField::setFormatter(Keel::FormatterRef formatter)
{
    _formatter = std::move(formatter);
    showValue();
}

void TextField::setStyle(Style style)
{
    _style = style;
    updateGeometry();
    update();
}

void TextField::setElideMode(Qt::TextElideMode mode)
{
    _elideMode = mode;
    update();
}

void TextField::setEditable(bool isEditable)
{
    _isEditable = isEditable;
    if (!isEditable)
        cancelEditing();
    updateInteraction();
}

void TextField::setSelectable(bool isSelectable)
{
    _isSelectable = isSelectable;
    updateInteraction();
}

void TextField::beginEditing()
{
    if (!_isEditable)
        return;
    setFocus();
    startEditing();
}

void TextField::cancelEditing()
{
    if (!isEditing())
        return;
    stopEditing();
    Q_EMIT editingStopped(EndReason::Cancelled);
}

bool TextField::hasTypedText() const
{
    return _textBeforeEditing && text() != *_textBeforeEditing;
}

void TextField::startEditing()
{
    if (isEditing() || !_isEditable)
        return;
    endEditing(window());
    fieldsBeingEdited.push_back(this);
    // From here isEditing() is true and hasTypedText() false, which lets showValue() exchange the
    // resting text for the formatter's editing text.
    _textBeforeEditing = text();
    updateInteraction();
    showValue();
    selectAll();
}

bool TextField::commit(EndReason reason)
{
    if (!isEditing())
        return true;

    // Typing a letter and deleting it again counts as no change; _value then stands and is not
    // read back from the text.
    const bool isChanged = hasTypedText();
    std::optional<QVariant> value = _value;
    if (isChanged)
        value = _formatter ? _formatter->objectValue(text()) : text().isEmpty() ? QVariant() : QVariant(text());
    if (!value) {
        setMarkedUnreadable(true);
        return false;
    }

    // The edit is over before a signal goes out, so listeners find isEditing() false and the new
    // value in place.
    stopEditing();
    if (isChanged)
        setObjectValue(*value);
    const QPointer<TextField> self = this;
    if (isChanged || _reporting == Reporting::Always)
        Q_EMIT editingEnded(*value);
    if (self)
        Q_EMIT editingStopped(reason);
    return true;
}

void TextField::stopEditing()
{
    std::erase(fieldsBeingEdited, this);
    // This goes before showValue(), which returns early while there is typed text and would leave
    // a cancelled one on display.
    _textBeforeEditing.reset();
    setMarkedUnreadable(false);
    showValue();
    deselect();
    updateInteraction();
}

void TextField::showValue()
{
    if (hasTypedText())
        return;
    QString shown;
    if (isEditing()) {
        shown = _formatter ? _formatter->editingString(_value).value_or(QString()) : _value.toString();
        // The new baseline keeps a value that is set during an untouched edit from counting as
        // typed.
        _textBeforeEditing = shown;
    } else {
        shown = isSelectingText() ? stringValue() : singleLine(stringValue());
    }
    // Setting the same text again would move the cursor.
    if (shown != text())
        setText(shown);
    update();
}

bool TextField::isSelectingText() const
{
    return !_isEditable && _isSelectable && hasFocus();
}

void TextField::updateInteraction()
{
    const bool isInteractive = _isEditable || _isSelectable;
    setReadOnly(!isEditing());
    setFocusPolicy(_isEditable ? Qt::StrongFocus : _isSelectable ? Qt::ClickFocus : Qt::NoFocus);
    setCursor(isInteractive ? Qt::IBeamCursor : Qt::ArrowCursor);
    setAttribute(Qt::WA_TransparentForMouseEvents, !isInteractive);
}

void TextField::setMarkedUnreadable(bool isMarked)
{
    // The usual tooltip is saved only when the mark appears; a second refusal would otherwise save
    // the refusal text in its place.
    if (isMarked != _isMarkedUnreadable) {
        // A red border alone does not say what to type instead.
        if (isMarked)
            _toolTipOutsideRefusal = toolTip();
        setToolTip(isMarked ? plainToolTip(refusal()) : _toolTipOutsideRefusal);
        setAccessibleDescription(isMarked ? refusal() : "");
    }
    _isMarkedUnreadable = isMarked;
    if (isMarked)
        QToolTip::showText(mapToGlobal(QPoint(0, height())), toolTip(), this);
    update();
}

QString TextField::refusal() const
{
    const QString expectation = _formatter ? _formatter->expectation() : QString();
    return "This text is not a valid value." + (expectation.isEmpty() ? "" : '\n' + expectation);
}

bool commitEditing(const QWidget* view)
{
    TextField* field = fieldBeingEdited(view);
    return !field || field->commitEditing();
}

void cancelEditing(const QWidget* view)
{
    if (TextField* field = fieldBeingEdited(view))
        field->cancelEditing();
}

void endEditing(const QWidget* view)
{
    if (!commitEditing(view))
        cancelEditing(view);
}

} // namespace Loom
