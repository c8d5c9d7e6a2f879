#pragma once

#include <Keel/Callback.h>
#include <OrvUIGraph/HistoryView.h>

namespace Rodoriz {

/// The pop-up of the navigator's pages.
class HistoryToolbarItem final : public QWidget {
public:
    static constexpr const char* identifier = "history";

    HistoryToolbarItem();

    /// With the page that the user chose.
    Keel::Callback<void(const OrvUIGraph::GraphRequestRef&)> onPop;

    OrvUIGraph::HistoryView& historyView() { return *_historyView; }

private:
    OrvUIGraph::HistoryView* _historyView; // Owned by this item.
};

} // namespace Rodoriz
