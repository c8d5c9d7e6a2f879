#pragma once

#include "Forward.h"

#include <Loom/View.h>

class QBoxLayout;

namespace OrvUIGraph {

/// Says that a to-one relationship is empty, and offers to create or select its object.
class ObjectPlaceholderView final : public Loom::View {
    Q_OBJECT

public:
    explicit ObjectPlaceholderView(const ObjectGraphToOneRelationshipRequest& request);

    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void createRequested();
    void selectRequested();

protected:
    /// Stacks the buttons where they do not fit side by side.
    void resizeEvent(QResizeEvent* event) override;

private:
    QBoxLayout* _buttons; // Owned by this view.
    int _widthForRow;
};

} // namespace OrvUIGraph
