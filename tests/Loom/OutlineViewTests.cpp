/*
 * Clicks and keys move the selection through a small tree, which is then reloaded, first unchanged
 * and then with fewer leaves. Items are named by index path, so selection and expansion have to be
 * carried over by path when the outline asks its data source again.
 */
#include <Loom/OutlineView.h>
#include <support/base/Environment.h>
#include <support/widgets/Input.h>
#include <support/widgets/Windows.h>

#include <QAbstractItemModelTester>

#include <gmock/gmock.h>

using Loom::CellRegistration;
using Loom::dequeueConfiguredReusableCell;
using Loom::IndexPath;
using Loom::OutlineView;
using Loom::OutlineViewDataSource;
using Loom::ReusableTableCellView;
using Loom::TableColumn;
using Loom::TextCell;
using Testing::clickAt;
using testing::ElementsAre;
using Testing::press;
using Testing::TestWindow;

namespace {

/// Two groups of two items, each with some children.
struct Tree : OutlineViewDataSource {
    // The length of the path is the depth: the root and the groups have two children each, the
    // items below have leafCount, and the leaves none. So {1, 1, 1} exists only while leafCount is
    // at least 2.
    int numberOfChildren(const IndexPath& item) const override
    {
        return item.size() < 2 ? 2 : item.size() == 2 ? leafCount : 0;
    }
    // True for every item, yet {0, 1} can be selected below, so the outline treats only the top
    // level as groups.
    bool isGroupItem(const IndexPath&) const override { return true; }
    ReusableTableCellView* cell(const IndexPath& item, const TableColumn& column) override
    {
        return dequeueConfiguredReusableCell(cells, item, column);
    }

    int leafCount = 2;
    CellRegistration<TextCell, IndexPath> cells{
        [](const IndexPath&, TextCell& cell, const TableColumn&) { cell.text = "Item"; }};
};

} // namespace

TEST(OutlineView, GroupsAreSkippedAndAReloadKeepsWhatStillExists)
{
    Tree tree;
    OutlineView outline;
    // Attached before any data arrives, so it checks every model change and aborts on an
    // inconsistent one.
    const QAbstractItemModelTester tester(outline.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    std::vector<std::optional<IndexPath>> reports;
    QObject::connect(&outline, &OutlineView::selectedItemChanged, [&] { reports.push_back(outline.selectedItem()); });
    outline.setDataSource(&tree);
    outline.reloadData();
    const TestWindow window(outline);

    // The second click hits a group and must neither select nor report.
    for (const IndexPath& item : {IndexPath{0, 1}, IndexPath{1}})
        clickAt(outline.viewport(), outline.visualRect(outline.modelIndex(item)).center());
    // Moves from {0, 1} over the group {1} to {1, 0}.
    press(Qt::Key_Down);
    const QRect row = outline.visualRect(outline.modelIndex({1, 0}));
    // Lands near the left edge, which expands the row instead of only selecting it.
    clickAt(outline.viewport(), {row.left() + 8, row.center().y()});
    EXPECT_TRUE(outline.isExpanded(outline.modelIndex({1, 0})));
    // Its parent {1, 1} was never expanded by hand, but is found expanded below.
    outline.selectItem(IndexPath{1, 1, 1});
    outline.reloadData();
    EXPECT_EQ(outline.selectedItem(), (IndexPath{1, 1, 1}));

    // This removes the selected leaf. Its parent stays expanded, and the loss of the selection
    // adds no report.
    tree.leafCount = 1;
    outline.reloadData();
    EXPECT_TRUE(outline.isExpanded(outline.modelIndex({1, 1})));
    EXPECT_EQ(outline.selectedItem(), std::nullopt);
    EXPECT_THAT(reports, ElementsAre(IndexPath{0, 1}, IndexPath{1, 0}, IndexPath{1, 1, 1}));
}
