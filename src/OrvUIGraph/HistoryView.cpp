/*
 * Keeps the list of pages in the menu items themselves, each holding its request, so there is no
 * second list to keep in step. Removals by pop(), by popTo() or by the user's choice meet in
 * popToIndex(), which emits popped(). reset(), replace() and push() emit no popped(), so a
 * listener can call them to refill the list.
 */
#include "HistoryView.h"

#include "ObjectGraphRequest.h"

#include <Keel/Fatal.h>
#include <OrvAssets/Icons.h>

namespace OrvUIGraph {

using OrvUIObjectsCore::ObjectsViewRequest;
using OrvUIObjectsCore::RelationshipRequest;

namespace {

struct Caption {
    QString title;
    QIcon icon;
};

// Relationship pages are titled with the relationship's name, to-one or to-many; the other tables
// take the name of their entity and differ by icon.
Caption captionOf(const ObjectGraphRequest& request)
{
    if (const auto* toOne = request.asToOne())
        return {toOne->relationship()->name(), OrvAssets::typeIconToOneRelation()};

    Keel::precondition(request.asObjects() != nullptr, "unknown request class");
    const ObjectsViewRequest& table = request.asObjects()->objectsViewRequest();
    if (const auto members = table.as<RelationshipRequest>())
        return {members->relationship()->name(), OrvAssets::typeIconToManyRelation()};
    if (table.kind() == ObjectsViewRequest::Kind::FetchRequest)
        return {table.entity()->name(), OrvAssets::fetchRequestIcon()};
    if (table.kind() == ObjectsViewRequest::Kind::FetchedProperty)
        return {table.entity()->name(), OrvAssets::typeIconFetchedProperty()};
    return {table.entity()->name(), OrvAssets::entityIcon()};
}

class RequestMenuItem final : public Loom::MenuItem {
public:
    // Delegates so that the caption is worked out once for both title and icon. The request must
    // not be null.
    explicit RequestMenuItem(const GraphRequestRef& request)
        : RequestMenuItem(request, captionOf(*request))
    {}

    const GraphRequestRef request;

private:
    RequestMenuItem(GraphRequestRef request, const Caption& caption)
        : MenuItem(caption.title, caption.icon)
        , request(std::move(request))
    {}
};

} // namespace

HistoryView::HistoryView()
{
    setBezel(Bezel::Toolbar);
    setElideMode(Qt::ElideMiddle);
    // In its narrow place the title needs the room more than the icon, which the menu shows.
    setShowsItemIcon(false);
    setAccessibleName("History");
    connect(this, &PopUpButton::itemChosen, this, &HistoryView::popToIndex);
}

std::vector<GraphRequestRef> HistoryView::items() const
{
    std::vector<GraphRequestRef> requests;
    // The cast relies on push() adding nothing but RequestMenuItem.
    for (const auto* item : itemArray())
        requests.push_back(static_cast<const RequestMenuItem*>(item)->request);
    return requests;
}

void HistoryView::reset()
{
    removeAllItems();
}

void HistoryView::replace(const GraphRequestRef& request)
{
    reset();
    push(request);
}

void HistoryView::push(const GraphRequestRef& request)
{
    addItem(std::make_unique<RequestMenuItem>(request));
    selectItem(static_cast<int>(itemArray().size()) - 1);
}

void HistoryView::pop()
{
    const int count = static_cast<int>(itemArray().size());
    // With three items this goes to index 1, which drops the third. A single item has no
    // predecessor to report, so the list is just cleared.
    if (count > 1)
        popToIndex(count - 2);
    else
        reset();
}

void HistoryView::popTo(const GraphRequestRef& request)
{
    const auto requests = items();
    if (!request)
        pop();
    else if (const auto found = std::ranges::find(requests, request); found != requests.end())
        popToIndex(static_cast<int>(found - requests.begin()));
}

void HistoryView::popToIndex(int index)
{
    removeItemsFrom(index + 1);
    selectItem(index);
    // A copy, because a listener may refill the list and so destroy the item that held the
    // request.
    const GraphRequestRef request = items().back();
    Q_EMIT popped(request);
}

} // namespace OrvUIGraph
