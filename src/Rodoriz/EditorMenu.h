#pragma once

#include <Keel/Weak.h>
#include <Loom/MenuItem.h>

#include <QMenu>

namespace Rodoriz {

class EditorMenu;

class EditorMenuActions : public virtual Keel::WeaklyReferenced {
public:
    virtual void editorMenuDidRequestInsert(EditorMenu& menu) = 0;
    virtual void editorMenuDidRequestDelete(EditorMenu& menu) = 0;
};

class EditorMenuConfiguration : public virtual Keel::WeaklyReferenced {
public:
    virtual bool editorMenuCanInsert(EditorMenu& menu) = 0;
    virtual bool editorMenuCanDelete(EditorMenu& menu) = 0;
    virtual qint64 editorMenuNumberOfObjectsToDelete(EditorMenu& menu) = 0;
};

/// The menu with "Insert Object" and "Delete Object". It knows no window: it asks what is possible each time it opens
/// or one of its shortcuts is pressed. The menu bars of all windows share it.
class EditorMenu final : public QMenu {
public:
    EditorMenu();

    Keel::Weak<EditorMenuActions> actionsDelegate;
    Keel::Weak<EditorMenuConfiguration> configuration;

    void menuNeedsUpdate();

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    // Owned by this menu.
    Loom::MenuItem* _insertItem;
    Loom::MenuItem* _deleteItem;
};

} // namespace Rodoriz
