#pragma once

#include "CellContent.h"
#include "TableColumn.h"

namespace Loom {

/// A content and its place in the cell. Each registration has one, which stands for each of its cells in turn.
struct ReusableTableCellView {
    std::unique_ptr<CellContent> content;
    /// On top of the padding that the table gives every cell.
    QMargins insets;
};

/// A cell registration for items of one type, whatever its content is. Copies share their cell.
template <typename Item>
class AnyCellRegistration {
public:
    ReusableTableCellView* configuredCell(const Item& item, const TableColumn& column) const
    {
        State& state = *_state;
        if (!state.cell.content)
            state.prepare(state.cell);
        state.configure(item, *state.cell.content, column);
        return &state.cell;
    }

protected:
    struct State {
        std::function<void(ReusableTableCellView&)> prepare;
        std::function<void(const Item&, CellContent&, const TableColumn&)> configure;
        ReusableTableCellView cell;
    };

    std::shared_ptr<State> _state = std::make_shared<State>();
};

/// The registration's cell, set up for the item. It stays so until the next call.
template <typename Item>
ReusableTableCellView* dequeueConfiguredReusableCell(const AnyCellRegistration<Item>& registration,
                                                     const std::type_identity_t<Item>& item, const TableColumn& column)
{
    return registration.configuredCell(item, column);
}

/// Says how items of one type become cells. The handler runs for every cell that is painted: keep it cheap, and let it
/// set every field that differs between items. The other two run once.
///
///     CellRegistration<TextCell, Project> registration([](const Project& project, TextCell& cell, const auto&) {
///         cell.text = project.title;
///     });
template <typename Content, typename Item>
class CellRegistration : public AnyCellRegistration<Item> {
public:
    using ContentHandler = std::function<std::unique_ptr<Content>()>;
    using Handler = std::function<void(const Item&, Content&, const TableColumn&)>;
    using LayoutHandler = std::function<void(Content&, ReusableTableCellView&)>;

    explicit CellRegistration(Handler handler, LayoutHandler layoutHandler = {})
        : CellRegistration([] { return std::make_unique<Content>(); }, std::move(handler), std::move(layoutHandler))
    {}

    CellRegistration(ContentHandler contentHandler, Handler handler, LayoutHandler layoutHandler)
    {
        this->_state->prepare = [contentHandler, layoutHandler](ReusableTableCellView& cell) {
            cell.content = contentHandler();
            if (layoutHandler)
                layoutHandler(static_cast<Content&>(*cell.content), cell);
        };
        this->_state->configure = [handler](const Item& item, CellContent& content, const TableColumn& column) {
            handler(item, static_cast<Content&>(content), column);
        };
    }

    AnyCellRegistration<Item> eraseToAnyCellRegistration() const { return *this; }
};

} // namespace Loom
