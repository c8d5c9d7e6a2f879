#pragma once

#include "Symbol.h"
#include "View.h"

#include <vector>

class QButtonGroup;

namespace Loom {

/// A row of symbols of which one is selected. Each segment is a button whose accessible name is its label.
class SegmentedControl : public View {
    Q_OBJECT

public:
    struct Segment {
        Symbol symbol;
        QString label;
    };

    enum class Style {
        /// For a tool bar: the labels are tool tips.
        Icons,
        /// For the panes of a window: large symbols with the labels below.
        Tabs,
    };

    /// The first segment is selected.
    explicit SegmentedControl(std::vector<Segment> segments, Style style = Style::Icons);

    const std::vector<Segment>& segments() const { return _segments; }
    int selectedIndex() const;
    void setSelectedIndex(int index);

Q_SIGNALS:
    /// Only for the user's choice.
    void segmentSelected(int index);

private:
    std::vector<Segment> _segments;
    QButtonGroup* _buttons; // Owned by this view.
};

} // namespace Loom
