/*
 * Shows a list of path items as a short trail on a button, and emits urlChosen() for a file that
 * is picked in the dialog or dropped. The items change only through setPathItems(), which derives
 * title, icon and tooltip from them together.
 */
#include "PathControl.h"

#include "FileDrop.h"
#include "PlainText.h"

#include <QDir>

namespace Loom {

namespace {
constexpr qsizetype longestTrail = 3;
} // namespace

PathControl::PathControl()
{
    connect(this, &Button::actionTriggered, this, &PathControl::chooseFile);
    connect(acceptFileDrops(this), &FileDrop::fileDropped, this, &PathControl::urlChosen);
    setTitleAlignment(Qt::AlignLeft);
    setElideMode(Qt::ElideLeft);
    setPathItems({});
}

void PathControl::setPathItems(std::vector<Item> items)
{
    _items = std::move(items);
    const QStringList all = titles();
    const bool isEmpty = _items.empty();
    // For the titles a, b, c, d this shows the last three, "b › c › d". The tooltip has the whole
    // path.
    setTitle(isEmpty ? "Choose…" : all.last(std::min(all.size(), longestTrail)).join("  ›  "));
    setTitleColor(isEmpty ? Colors::secondaryLabel() : Colors::label());
    setIcon(isEmpty ? Symbol("folder").icon(Colors::secondaryLabel()) : _items.back().image);
    setToolTip(isEmpty ? QString() : plainToolTip(path()));
}

QStringList PathControl::titles() const
{
    QStringList titles;
    for (const Item& item : _items)
        titles.append(item.title);
    return titles;
}

QString PathControl::path() const
{
    // Cleaning folds repeated slashes, as when the first title is itself "/".
    return QDir::cleanPath(u'/' + titles().join(u'/'));
}

void PathControl::chooseFile()
{
    // A copy, so the starting location does not stick in the public openPanel.
    OpenPanel panel = openPanel;
    if (!_items.empty())
        panel.location = QUrl::fromLocalFile(path());
    panel.beginSheetModal(this, [this](const std::optional<QUrl>& file) {
        if (file)
            Q_EMIT urlChosen(*file);
    });
}

} // namespace Loom
