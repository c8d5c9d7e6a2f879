#pragma once

#include <QWidget>

class QSplitter;

namespace Rodoriz {

/// The end of a toolbar: a line that stays above a divider of a split view, and the item that stands over the pane
/// behind that divider. The pane must be the last, and the toolbar must give this item all the room it takes.
class InspectorTrackingSeparatorToolbarItem final : public QWidget {
public:
    static constexpr const char* identifier = "InspectorTrackingSeparatorToolbarItem";

    /// Takes ownership of the item.
    InspectorTrackingSeparatorToolbarItem(QSplitter& splitView, int dividerIndex, QWidget* trailingItem);

protected:
    bool eventFilter(QObject* pane, QEvent* event) override;

private:
    int _dividerWidth;
};

} // namespace Rodoriz
