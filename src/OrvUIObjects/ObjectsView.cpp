/*
 * Fills the view with one table, whose utilities presenter is made here, and hands it the focus,
 * so that focusing the view puts the keyboard in the table.
 */
#include "ObjectsView.h"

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
    Loom::ovLayout(_table, this);
    setFocusProxy(_table);
}

} // namespace OrvUIObjects
