#include "ObjectsView.h"

#include <Keel/Callback.h>
#include <Keel/Fatal.h>
#include <Loom/Layout.h>
#include <OrvUIControls/UtilsPresenter.h>
#include <OrvUIControls/UtilsProvider.h>

namespace OrvUIObjects {

ObjectsView::ObjectsView(std::shared_ptr<OrvUIControls::UtilsProviding> utilsProvider)
    : utilsProvider(std::move(utilsProvider))
    , _table(new ObjectsTableView(
          std::make_shared<OrvUIControls::UtilsPresenter>(std::make_shared<OrvUIControls::UtilsProvider>())))
{
    setObjectName(Loom::identifierPrefix + ".orvel6.objectsview");
    _table->dataSource = static_cast<ObjectsTableViewDataSource*>(this);
    _table->onColumnConfiguration = Keel::forwardingTo(onColumnConfiguration);
    _table->onSelectionChanged = Keel::forwardingTo(onSelectionChanged);
    _table->onRelationship = Keel::forwardingTo(onRelationship);
    Loom::ovLayout(_table, this);
    setFocusProxy(_table);
}

ObjectsView::~ObjectsView()
{
    // Before the callbacks go that it would report to.
    delete _table;
}

ObjectRef ObjectsView::objectAtIndex(const ObjectsTableView&, int index) const
{
    Keel::precondition(bool(dataSource), "The objects view has no data source");
    return dataSource->objectAtIndex(*this, index);
}

ObjectList ObjectsView::objectsAtIndexes(const ObjectsTableView&, const Keel::IndexSet& indexes) const
{
    return dataSource ? dataSource->objectsAtIndexes(*this, indexes) : ObjectList();
}

std::optional<int> ObjectsView::indexFor(const ObjectsTableView&, const ObjectRef& object) const
{
    return dataSource ? dataSource->indexFor(*this, object) : std::nullopt;
}

int ObjectsView::numberOfObjects(const ObjectsTableView&) const
{
    return dataSource ? dataSource->numberOfObjects(*this) : 0;
}

} // namespace OrvUIObjects
