#pragma once

#include "ItemView.h"

#include <Keel/Callback.h>

class QVBoxLayout;

namespace OrvUIObject {

/// The column of rows that an object view scrolls. It passes on what its rows report, except edits.
/// Tab takes an edit from field to field; outside an edit it also visits the buttons.
class ObjectContentView final : public Loom::View {
public:
    ObjectContentView();

    ShowUtils onShowUtils;
    Keel::Callback<void(const ValidationErrorList&, QWidget* mark)> onShowErrors;
    Keel::Callback<void(const NSRelationshipDescription*)> onRelationship;
    Keel::Callback<void(const NSFetchedPropertyDescription*)> onFetchedProperty;

    const std::vector<ItemView*>& itemViews() const { return _itemViews; }
    /// Takes ownership. The rows before go later, since one of them may be reporting a click.
    void setItemViews(std::vector<ItemView*> rows);
    /// Gives each row the item at its position. There must be as many items as rows.
    void update(const std::vector<Item>& items);
    void configure(ItemView* row, ItemView::Configuration configuration);

private:
    void updateTabOrder();
    void editNextField(const ItemView* row, ItemView::TabDirection direction);

    // Owned by this view.
    QVBoxLayout* _layout;
    std::vector<ItemView*> _itemViews;
};

} // namespace OrvUIObject
