#include "ObjectView.h"

#include "ObjectContentView.h"

#include <Keel/Callback.h>
#include <Loom/ScrollView.h>

namespace OrvUIObject {

class ObjectScrollView final : public Loom::ScrollView {
public:
    ObjectScrollView()
    {
        objectHeaderView->setEdgeInsets({10, 10, 10, 10});
        auto* header = new Loom::FloatingHeaderView(Qt::AlignLeft);
        header->setContent(objectHeaderView);
        setFloatingHeaderView(header);
        setDocumentView(objectDocumentView);
    }

    // Owned by this view.
    ObjectHeaderView* const objectHeaderView = new ObjectHeaderView;
    ObjectContentView* const objectDocumentView = new ObjectContentView;
};

ObjectView::ObjectView()
    : _scrollView(new ObjectScrollView)
{
    auto* content = _scrollView->objectDocumentView;
    content->onShowUtils = Keel::forwardingTo(onShowUtils);
    content->onShowErrors = Keel::forwardingTo(onErrors);
    content->onRelationship = Keel::forwardingTo(onRelationship);
    content->onFetchedProperty = Keel::forwardingTo(onFetchedProperty);

    _liveScrolling = _scrollView->isLiveScrolling().subscribe([content](bool isScrolling) {
        for (ItemView* row : content->itemViews())
            row->setHoverDetectionEnabled(!isScrolling);
    });
    Loom::ovLayout(_scrollView, this);
}

const std::optional<ObjectHeaderView::Configuration>& ObjectView::headerConfiguration() const
{
    return _scrollView->objectHeaderView->configuration();
}

void ObjectView::setHeaderConfiguration(std::optional<ObjectHeaderView::Configuration> configuration)
{
    _scrollView->objectHeaderView->setConfiguration(std::move(configuration));
}

void ObjectView::setConfiguration(std::optional<Configuration> configuration)
{
    _configuration = std::move(configuration);
    const auto items = _configuration ? _configuration->items : std::vector<Item>();
    auto* content = _scrollView->objectDocumentView;
    if (items.size() == content->itemViews().size()) {
        content->update(items);
        return;
    }

    std::vector<ItemView*> rows;
    for (const Item& item : items) {
        rows.push_back(new ItemView(item));
        rows.back()->onChange = Keel::guarded(this, Keel::forwardingTo(onChange));
    }
    content->setItemViews(std::move(rows));
}

} // namespace OrvUIObject
