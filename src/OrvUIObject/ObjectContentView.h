#pragma once

#include "ItemView.h"

class QVBoxLayout;

namespace OrvUIObject {

/// The column of rows that an object view scrolls. It passes on what its rows report, except edits.
/// Tab takes an edit from field to field; outside an edit it also visits the buttons.
class ObjectContentView final : public Loom::View {
    Q_OBJECT

public:
    ObjectContentView();

    const std::vector<ItemView*>& itemViews() const { return _itemViews; }
    /// Takes ownership. The rows before go later, since one of them may be reporting a click.
    void setItemViews(std::vector<ItemView*> rows);
    /// Gives each row the item at its position. There must be as many items as rows.
    void update(const std::vector<Item>& items);
    void configure(ItemView* row, ItemView::Configuration configuration);

Q_SIGNALS:
    /// Those of the rows.
    void utilsRequested(const OrvUIObject::NSPropertyDescription* property, QWidget* view,
                        std::function<void()> dismissed);
    void errorsRequested(const OrvUIObject::ValidationErrorList& errors, QWidget* mark);
    void relationshipChosen(const OrvUIObject::NSRelationshipDescription* relationship);
    void fetchedPropertyChosen(const OrvUIObject::NSFetchedPropertyDescription* property);

private:
    void passOnReports(ItemView* row);
    void updateTabOrder();
    void editNextField(const ItemView* row, ItemView::TabDirection direction);

    // Owned by this view.
    QVBoxLayout* _layout;
    std::vector<ItemView*> _itemViews;
};

} // namespace OrvUIObject
