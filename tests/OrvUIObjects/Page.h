/*
 * Puts an ObjectsController into a test window, feeds it the changes and saves of the request's
 * context, and reads its cells by column title. The table pointer belongs to the controller's view
 * and is valid as long as the page lives.
 */
#pragma once

#include "Requests.h"

#include <OrvUIObjects/ObjectsController.h>
#include <support/widgets/Finding.h>
#include <support/widgets/Input.h>
#include <support/widgets/Windows.h>

namespace OrvUIObjects {

using Persistence::ObjectList;
using Testing::find;
using Testing::TestWindow;

/// An objects controller in a window, fed with its context's changes.
class Page {
public:
    explicit Page(const ObjectsViewRequest& request, QSize size = {900, 600})
        : _feed(
            request.context(), [this](const auto& changes) { controller.contextDidChange(changes); },
            [this](const auto& changes) { controller.contextDidSave(changes); })
    {
        controller.setConfiguration(ObjectsTableView::Configuration{.baseId = "base", .request = request});
        // The configuration is set before the window takes the controller, and the table is looked
        // up once both are in place.
        _window.emplace(controller, size);
        table = find<Loom::TableView>(controller.view());
    }

    // Gives the number of columns, one past the last index, when no column has the title.
    int column(const QString& title) const
    {
        const auto columns = table->tableColumns();
        return int(std::ranges::find(columns, title, &Loom::TableColumn::title) - columns.begin());
    }

    QString text(int row, const QString& title) const { return table->cellText({row, column(title)}); }

    QStringList texts(const QString& title) const
    {
        QStringList texts;
        for (int row = 0; row < table->numberOfRows(); ++row)
            texts.append(text(row, title));
        return texts;
    }

    // Reads the objects through the data source of the view inside the window, in row order.
    ObjectList rows() const
    {
        const auto& view = *find<ObjectsTableView>(_window->contentViewController()->view());
        Keel::IndexSet all;
        all.insertRange({0, view.dataSource->numberOfObjects()});
        return view.dataSource->objectsAtIndexes(all);
    }

    ObjectsController controller;
    Loom::TableView* table = nullptr;

private:
    // The callbacks use the controller, so the feed is declared after it and destroyed before it.
    ChangeFeed _feed;
    std::optional<TestWindow> _window;
};

} // namespace OrvUIObjects
