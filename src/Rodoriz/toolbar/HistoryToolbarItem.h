#pragma once

#include <OrvUIGraph/HistoryView.h>

namespace Rodoriz {

/// The pop-up of the navigator's pages.
class HistoryToolbarItem final : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* identifier = "history";

    HistoryToolbarItem();

    OrvUIGraph::HistoryView& historyView() { return *_historyView; }

Q_SIGNALS:
    /// With the page that the user chose.
    void popped(const OrvUIGraph::GraphRequestRef& request);

private:
    OrvUIGraph::HistoryView* _historyView; // Owned by this item.
};

} // namespace Rodoriz
