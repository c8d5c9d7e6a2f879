/*
 * Keeps the two menu items in step with what the configuration allows and passes a triggered item
 * on to the actions delegate. A disabled item ignores its shortcut, so its state has to be current
 * before a key is matched, and not just when the menu opens. A filter on the whole application
 * therefore updates the items at ShortcutOverride. Both weak references are tested before use, so
 * either may be unset or gone.
 */
#include "EditorMenu.h"

#include <Loom/Bundle.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace Rodoriz {

namespace {

constexpr QKeyCombination insertKeys = Qt::CTRL | Qt::SHIFT | Qt::Key_N;
constexpr QKeyCombination deleteKeys = Qt::CTRL | Qt::Key_Backspace;
/// What deletes a selection everywhere else on the desktop.
constexpr QKeyCombination deleteKey = Qt::Key_Delete;

bool isTextField(const QObject* object)
{
    return qobject_cast<const QLineEdit*>(object) || qobject_cast<const QAbstractSpinBox*>(object)
           || qobject_cast<const QPlainTextEdit*>(object);
}

} // namespace

EditorMenu::EditorMenu()
    : QMenu("Editor")
    , _insertItem(Loom::addItem(*this, "Insert Object"))
    , _deleteItem(Loom::addItem(*this, "Delete Object"))
{
    _insertItem->setShortcut(insertKeys);
    connect(_insertItem, &Loom::MenuItem::actionTriggered, this, [this] {
        if (actionsDelegate)
            actionsDelegate->editorMenuDidRequestInsert(*this);
    });
    _deleteItem->setShortcuts({deleteKeys, deleteKey});
    // Holding the key down triggers one deletion, not a series of them.
    _deleteItem->setAutoRepeat(false);
    connect(_deleteItem, &Loom::MenuItem::actionTriggered, this, [this] {
        if (actionsDelegate)
            actionsDelegate->editorMenuDidRequestDelete(*this);
    });

    menuNeedsUpdate();
    connect(this, &QMenu::aboutToShow, this, &EditorMenu::menuNeedsUpdate);
    qApp->installEventFilter(this);
}

void EditorMenu::menuNeedsUpdate()
{
    _deleteItem->setEnabled(configuration && configuration->editorMenuCanDelete(*this));
    _insertItem->setEnabled(configuration && configuration->editorMenuCanInsert(*this));
    // Without a configuration both items are disabled and the delete title stays as it was.
    if (!configuration)
        return;
    const qint64 count = _deleteItem->isEnabled() ? configuration->editorMenuNumberOfObjectsToDelete(*this) : 0;
    _deleteItem->setTitle(Loom::Bundle("Rodoriz").localizedString("EditorMenu", "%d delete objects", count));
}

// Qt offers every key to the focused widget before it looks for an enabled shortcut.
bool EditorMenu::eventFilter(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const QKeyCombination keys = static_cast<QKeyEvent*>(event)->keyCombination();
    // Accepting the override makes Qt deliver the key to the field as ordinary input instead of
    // trying it as a shortcut.
    if ((keys == deleteKeys || keys == deleteKey) && isTextField(receiver)) {
        event->accept(); // There they delete a word or a letter.
        return true;
    }
    // Ctrl covers insertKeys and deleteKeys, while the plain Delete key has no modifier and needs
    // its own test.
    if (keys.keyboardModifiers().testFlag(Qt::ControlModifier) || keys == deleteKey)
        menuNeedsUpdate();
    return false;
}

} // namespace Rodoriz
