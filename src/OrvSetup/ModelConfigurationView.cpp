/*
 * Builds the list of models and the placeholder that floats over it while it is empty. Drops on
 * the view and choices in the file dialog both end in fileDropped(), so a receiver cannot tell
 * them apart. The placeholder's visibility is the state that the rest depends on: eventFilter()
 * opens the dialog, and paintEvent() draws the focus ring, only while it is visible.
 */
#include "ModelConfigurationView.h"

#include <Loom/FileDrop.h>
#include <Loom/Font.h>
#include <Loom/Label.h>
#include <Loom/Layout.h>
#include <Loom/Symbol.h>
#include <Loom/look/Drawing.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace OrvSetup {

namespace {

constexpr int rowPadding = 10;
// The folder types among these are listed again as packages of the open panel, so a new one has to
// be added in both places. A .mom is a plain file and needs no entry there.
constexpr const char* modelFilter = "Models (*.mom *.momd *.xcdatamodel *.xcdatamodeld *.app)";

Loom::AnyCellRegistration<ModelItem> modelRegistration()
{
    // The first function sets what differs between items, the second what is the same for each
    // row.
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

    // Not everyone has a file manager to drag from, or a mouse.
    auto* hint = new Loom::Label("or click to choose one", Loom::Fonts::textStyle(Loom::TextStyle::Callout));
    hint->setTextColor(Loom::Colors::secondaryLabel());
    hint->setAlignment(Qt::AlignCenter);

    auto* placeholder = new Loom::FloatingView;
    placeholder->setContent(Loom::Column{Loom::aligned(badge, Qt::AlignHCenter), hint}.spacing(6).makeView());
    return placeholder;
}

} // namespace

ModelConfigurationView::Table::Table()
    : TableView(Style::Inset)
    , _registration(modelRegistration())
{
    setAccessibleName("Model");
    setHeaderView(nullptr);
    // The icon size plus 20: rowPadding once above and once below.
    setRowHeight(Loom::largeSymbolSize + 2 * rowPadding);
    setAllowsMultipleSelection(false);
    // Only the starting value. ModelConfigurationVC allows an empty selection for a configuration
    // without a selected row, and forbids it again at the first pick.
    setAllowsEmptySelection(false);
    addColumns({std::make_shared<Loom::TableColumn>("CompactModelConfigurationView._Table.Column")});
}

Loom::ReusableTableCellView* ModelConfigurationView::Table::makeCell(const ModelItem& item) const
{
    return Loom::dequeueConfiguredReusableCell(_registration, item, *tableColumns().front());
}

ModelConfigurationView::ModelConfigurationView()
    : View({Loom::Colors::controlBackground(), 6, Loom::Colors::controlBorder()})
    // The folders that the dialog takes as a whole, where it would otherwise go into them.
    , _openPanel({.title = "Choose Model",
                  .nameFilters = {modelFilter, "All Files (*)"},
                  .packages = {"*.momd", "*.xcdatamodel", "*.xcdatamodeld", "*.app"}})
    , _table(new Table)
    , _placeholder(makePlaceholder())
{
    auto* scrollView = new Loom::ScrollView(_table);
    scrollView->setFloatingCenterView(_placeholder);
    Loom::Column{scrollView}.margins({2, 6, 2, 6}).attachTo(this);
    connect(Loom::acceptFileDrops(this), &Loom::FileDrop::fileDropped, this, &ModelConfigurationView::fileDropped);
    // Two filters are needed: key and focus events go to the table itself, while mouse events
    // arrive at its viewport.
    _table->installEventFilter(this);
    _table->viewport()->installEventFilter(this);
}

void ModelConfigurationView::setPlaceholderShown(bool isShown)
{
    _placeholder->setVisible(isShown);
    // The focus ring depends on the placeholder but is painted by this view, so showing or hiding
    // the placeholder has to repaint it.
    update();
    _table->setAccessibleDescription(isShown ? "Drop a model here, or press Return to choose one." : QString());
}

// Without a file manager to drag from, or without a mouse, the empty list is where a model is chosen.
bool ModelConfigurationView::eventFilter(QObject* watched, QEvent* event)
{
    // The ring follows the table's focus, and a focus change there does not repaint this view. The
    // event itself is not consumed and goes on to the table.
    if (watched == _table && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    // With rows in the list, clicks and keys are left to the table.
    if (!_placeholder->isVisible())
        return false;
    const bool isClick = watched == _table->viewport() && event->type() == QEvent::MouseButtonRelease
                         && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    // 0 stands for an event that is not a key press, and matches none of the keys below.
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    const bool isReturn = watched == _table && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space);
    if (!isClick && !isReturn)
        return false;
    chooseModel();
    // Stops the event here, so that the table does not act on it as well.
    return true;
}

// The empty list has no row to show the focus in, so it gets a ring.
void ModelConfigurationView::paintEvent(QPaintEvent* event)
{
    View::paintEvent(event);
    if (!_placeholder->isVisible() || !Loom::hasKeyboardFocus(*_table))
        return;
    QPainter painter(this);
    // Uses the radius of the view's own background, so that the ring follows its corners.
    Loom::drawFocusRing(painter, rect(), backgroundConfiguration().cornerRadius);
}

void ModelConfigurationView::chooseModel()
{
    _openPanel.beginSheetModal(this, [this](const std::optional<QUrl>& file) {
        if (file)
            Q_EMIT fileDropped(*file);
    });
}

} // namespace OrvSetup
