#include "ModelConfigurationView.h"

#include <Loom/FileDrop.h>
#include <Loom/Label.h>
#include <Loom/Layout.h>
#include <Loom/Symbol.h>

namespace OrvSetup {

namespace {

constexpr int rowPadding = 10;

Loom::AnyCellRegistration<ModelItem> modelRegistration()
{
    return Loom::CellRegistration<Loom::TextCell, ModelItem>(
        [](const ModelItem& item, Loom::TextCell& cell, const auto&) { cell.text = item.title; },
        [](Loom::TextCell& cell, const auto&) {
            cell.icon = Loom::Symbol("m.square.fill").icon();
            cell.iconSize = Loom::largeSymbolSize;
            cell.elideMode = Qt::ElideMiddle;
        });
}

Loom::FloatingView* makePlaceholder()
{
    auto* label = new Loom::Label("Drop Model here…");
    label->setTextColor(QColor(Qt::white));
    label->setAlignment(Qt::AlignCenter);
    auto* badge = new Loom::View({.backgroundColor = QColor(85, 85, 85, 128), .cornerRadius = 5});
    Loom::Row{label}.margins(5).attachTo(badge);

    auto* placeholder = new Loom::FloatingView;
    placeholder->setContent(badge);
    return placeholder;
}

} // namespace

ModelConfigurationView::Table::Table()
    : TableView(Style::Inset)
    , _registration(modelRegistration())
{
    setAccessibleName("Model");
    setHeaderView(nullptr);
    setRowHeight(Loom::largeSymbolSize + 2 * rowPadding);
    setAllowsMultipleSelection(false);
    setAllowsEmptySelection(false);
    addColumns({std::make_shared<Loom::TableColumn>("CompactModelConfigurationView._Table.Column")});
}

Loom::ReusableTableCellView* ModelConfigurationView::Table::makeCell(const ModelItem& item) const
{
    return Loom::dequeueConfiguredReusableCell(_registration, item, *tableColumns().front());
}

ModelConfigurationView::ModelConfigurationView()
    : View({Loom::Colors::controlBackground(), 6, Loom::Colors::controlBorder()})
    , _table(new Table)
    , _placeholder(makePlaceholder())
{
    auto* scrollView = new Loom::ScrollView(_table);
    scrollView->setFloatingCenterView(_placeholder);
    Loom::Column{scrollView}.margins({2, 6, 2, 6}).attachTo(this);
    connect(Loom::acceptFileDrops(this), &Loom::FileDrop::fileDropped, this, &ModelConfigurationView::fileDropped);
}

} // namespace OrvSetup
