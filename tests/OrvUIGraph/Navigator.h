#pragma once

#include <OrvKit/CoreDataChanges.h>
#include <OrvUIGraph/GraphController.h>
#include <support/base/SampleStore.h>
#include <support/widgets/Finding.h>
#include <support/widgets/Input.h>
#include <support/widgets/Windows.h>

#include <gmock/gmock.h>

namespace Testing {

using Persistence::ObjectRef;

using OrvUIGraph::GraphController;
using OrvUIGraph::GraphControllerDelegate;
using OrvUIGraph::GraphRequestRef;
using OrvUIGraph::GraphState;
using OrvUIGraph::ObjectsRequestRef;

/// Requests for each kind of page of the sample store.
class Requests : public testing::Test {
protected:
    ObjectsRequestRef all(const QString& entityName) const;
    ObjectsRequestRef results(const QString& templateName) const;
    /// For a relationship of any kind, or a fetched property.
    GraphRequestRef following(const ObjectRef& object, const QString& propertyName) const;

    SampleStore store;
    ObjectRef salt = store.book("The Salt Road");
    ObjectRef notes = store.book("Field Notes");
    ObjectRef mara = store.person("Mara Ellison");
};

/// A navigator in a window, with an owner that follows clicks and hands on changes as the editor screen does.
class Navigator : public Requests, public GraphControllerDelegate {
protected:
    Navigator();

    /// Starts again with all books, and pushes the pages.
    void open(const std::vector<GraphRequestRef>& pages = {});

    QWidget* view() const { return navigator->view(); }
    Loom::TableView* table() const { return find<Loom::TableView>(view()); }
    /// The value control of a row of a to-one page.
    QWidget* control(const QString& propertyName) const { return findByAccessibleName(view(), propertyName); }
    int column(const QString& propertyName) const;

    void graphControllerDidChangeTopState(GraphController&, const GraphState& state) override;
    std::optional<Loom::ColumnConfiguration> graphControllerColumnConfigurationFor(GraphController&,
                                                                                   const GraphRequestRef&) override;
    void graphControllerDidChangeColumnConfiguration(GraphController&, const Loom::ColumnConfiguration& configuration,
                                                     const GraphRequestRef& request) override;

    std::vector<GraphState> states;
    std::function<void()> onState;
    std::map<GraphRequestRef, Loom::ColumnConfiguration> layouts;

    ObjectsRequestRef root = all("Book");
    std::unique_ptr<GraphController> navigator = std::make_unique<GraphController>();
    TestWindow window{*navigator, {2400, 900}};

private:
    OrvKit::ContextObserver _changes{store.context(), OrvKit::ContextObserver::HandledNotification::DidChangeObjects};
    OrvKit::ContextObserver _saves{store.context(), OrvKit::ContextObserver::HandledNotification::DidSave};
};

} // namespace Testing
