#pragma once

#include "Forward.h"

#include <Keel/Callback.h>
#include <Loom/View.h>

#include <functional>

class QBoxLayout;

namespace OrvUIGraph {

/// Says that a to-one relationship is empty, and offers to create or select its object.
class ObjectPlaceholderView final : public Loom::View {
public:
    explicit ObjectPlaceholderView(const ObjectGraphToOneRelationshipRequest& request);

    Keel::Callback<void()> onCreate;
    Keel::Callback<void()> onSelect;

    QSize minimumSizeHint() const override;

protected:
    /// Stacks the buttons where they do not fit side by side.
    void resizeEvent(QResizeEvent* event) override;

private:
    QBoxLayout* _buttons; // Owned by this view.
    int _widthForRow;
};

} // namespace OrvUIGraph
