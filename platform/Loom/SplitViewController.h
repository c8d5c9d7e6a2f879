#pragma once

#include "ViewController.h"

#include <QSplitter>

namespace Loom {

struct SplitViewItem {
    enum class Behavior {
        /// Takes the room that a resize of the window gives or takes.
        Content,
        /// Tinted; keeps its width.
        Sidebar,
        /// Keeps its width.
        Inspector,
    };

    /// Not owned.
    ViewController* viewController = nullptr;
    Behavior behavior = Behavior::Content;
    int minimumThickness = 0;
    /// The width that a sidebar or an inspector starts with; 0 for a width that suits it.
    int preferredThickness = 0;
    /// Whether the user can drag the pane shut.
    bool canCollapse = false;
};

/// Shows controllers side by side, with hairline dividers between them. Add the items in viewDidLoad().
class SplitViewController : public ViewController {
public:
    /// Null for a subclass that loads another view.
    QSplitter* splitView();

    void addSplitViewItem(const SplitViewItem& item);

    /// Works whatever canCollapse says. An expanded pane has the width it had before.
    void setCollapsed(const ViewController* controller, bool isCollapsed);
    bool isCollapsed(const ViewController* controller) const;

protected:
    void loadView() override;

private:
    int indexOf(const ViewController* controller) const;

    QSplitter* _splitView = nullptr; // The view.
    std::vector<SplitViewItem> _items;
};

} // namespace Loom
