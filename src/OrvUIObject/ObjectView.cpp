/*
 * Puts a header and a column of rows into one scroll view and passes on what the rows report.
 * Requests and choices come through the content view, connected once; changed is connected to each
 * row as it is created. A new configuration updates the rows when their number fits and otherwise
 * replaces them.
 */
#include "ObjectView.h"

#include "ObjectContentView.h"

#include <Loom/ScrollView.h>

namespace OrvUIObject {

class ObjectScrollView final : public Loom::ScrollView {
public:
    ObjectScrollView()
    {
        // Both member views exist by now, as their initializers run before the constructor's body.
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
    connect(content, &ObjectContentView::utilsRequested, this, &ObjectView::utilsRequested);
    connect(content, &ObjectContentView::errorsRequested, this, &ObjectView::errorsRequested);
    connect(content, &ObjectContentView::relationshipChosen, this, &ObjectView::relationshipChosen);
    connect(content, &ObjectContentView::fetchedPropertyChosen, this, &ObjectView::fetchedPropertyChosen);

    // Rows ignore hovering while the user scrolls. They are fetched at each signal, so rows
    // created later are included.
    connect(_scrollView, &Loom::ScrollView::liveScrollingChanged, content, [content](bool isScrolling) {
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
    // Compares numbers, not properties: five items update five rows even if these now stand for
    // other properties, while three items for five rows build three new ones. No configuration
    // counts as zero items.
    if (items.size() == content->itemViews().size()) {
        content->update(items);
        return;
    }

    std::vector<ItemView*> rows;
    for (const Item& item : items) {
        rows.push_back(new ItemView(item));
        // Made just once for a row: an updated row keeps this connection, and a second one would
        // report each edit twice.
        connect(rows.back(), &ItemView::changed, this, &ObjectView::changed);
    }
    content->setItemViews(std::move(rows));
}

} // namespace OrvUIObject
