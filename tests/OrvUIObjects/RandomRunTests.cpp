/*
 * Performs random actions on a page and compares its rows with those of a newly made coordinator.
 * Each scenario supplies one kind of request, and a user owns the store, the page and the random
 * numbers that act on them. After an action, the check turns the event loop so that reported
 * changes reach the table before it is compared. When a user can't go on, another starts with a
 * new store, seeded by the current step so that runs repeat.
 */
#include "Page.h"

#include <OrvKit/RelatedValue.h>
#include <OrvUIObjectsCore/Coordinator.h>
#include <OrvUIObjectsCore/NSEntityDescription+Search.h>
#include <support/base/RandomEditor.h>

#include <QAbstractItemModelTester>

namespace OrvUIObjects {
using OrvUIObjectsCore::RelationshipRequest;
using OrvUIObjectsCore::searchPredicate;
using Persistence::NSError;
using Persistence::NSPredicate;
using Persistence::ObjectList;
using Persistence::ObjectSet;
using Testing::clickHeader;
using Testing::isRefusalOfContent;
using Testing::RandomEditor;
using Testing::RandomValues;
using Testing::SampleStore;
using Testing::turnEventLoop;

namespace {

// Counts the steps of a whole scenario, shared among however many users it takes.
constexpr int stepCount = 120;

struct Scenario {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // A plain function pointer, so the lambdas below can't capture anything. It is called with the
    // user's own store.
    ObjectsViewRequest (*request)(const SampleStore&);
};

const Scenario scenarios[] = {
    {"Entity", [](const SampleStore& store) { return entityRequest(store, "Book"); }},
    {"ParentEntity", [](const SampleStore& store) { return entityRequest(store, "Person"); }},
    {"Template", [](const SampleStore& store) { return templateRequest(store, "AvailableBooks"); }},
    {"ToMany", [](const SampleStore& store) { return propertyRequest(store.person("Mara Ellison"), "books"); }},
    {"ManyToMany", [](const SampleStore& store) { return propertyRequest(store.book("The Salt Road"), "genres"); }},
    {"NoInverse", [](const SampleStore& store) { return propertyRequest(store.person("Ada Lindqvist"), "wishlist"); }},
    {"Ordered", [](const SampleStore& store) { return propertyRequest(store.person("Ada Lindqvist"), "readingList"); }},
    {"Fetched", [](const SampleStore& store) { return propertyRequest(store.book("The Salt Road"), "bySameAuthor"); }},
};

/// A user who does anything at all to one page and its context.
class RestlessUser {
public:
    RestlessUser(const Scenario& scenario, quint64 seed)
        : _request(scenario.request(_store))
        , _random(seed)
    {}

    /// A page ends with its object, and what has kept one save from succeeding would stop all later ones.
    bool canGoOn() const { return _request.isValid() && !_wasSaveRefused; }

    void act()
    {
        const int rowCount = _page.table->numberOfRows();
        // The numbers 7 to 9 share the default, so random edits get three of the ten outcomes and
        // each other action one.
        switch (_random.below(10)) {
        case 0:
            _hasInserted = true;
            return _page.controller.insertObject();
        case 1:
            return _page.controller.deleteObjects();
        case 2:
            // The bounds reach past the table: with 5 rows the numbers go up to 5 and 13, though
            // the last row is 4. Adding to the count also keeps the bounds above zero when the
            // table is empty.
            return _page.table->selectRows({_random.below(rowCount + 1), _random.below(rowCount + 9)});
        case 3:
            return clickHeader(_page.table, _random.below(std::ssize(_page.table->tableColumns())));
        case 4:
            // The empty text is listed twice, so two choices in five clear the filter. The choice
            // is kept because the check must filter its own fetch alike.
            _filter = _random.oneOf(std::vector<QString>{"", "", "a", "1", "nil"});
            return _page.controller.applyFilter(_filter);
        case 5:
            return save();
        case 6:
            return assign();
        default:
            return _editor.edit();
        }
    }

    /// Sometimes a sort or a filter comes between a change and its report.
    void check()
    {
        if (_random.oneIn(3))
            return;
        // Taken before the event loop turns, since changes reported there may alter the selection.
        const ObjectSet selected = OrvKit::asManagedObjects(_page.controller.selectedObjects());
        turnEventLoop();
        const ObjectList rows = _page.rows();
        ASSERT_EQ(_page.table->model()->rowCount(), rows.size());
        // The selection keeps to its objects, unless the table has inserted one and selected it alone.
        const ObjectList nowSelected = _page.controller.selectedObjects();
        // The exchange clears the flag, so an insertion excuses one check only. A check skipped
        // above leaves it set for the next.
        const bool selectsInserted =
            std::exchange(_hasInserted, false) && nowSelected.size() == 1 && nowSelected.at(0)->isInserted();
        // Objects may leave the selection, as deleted ones do, but none may join it.
        for (const auto& object : nowSelected)
            ASSERT_TRUE(selected.contains(object) || selectsInserted);
        if (_request.kind() == ObjectsViewRequest::Kind::FetchedProperty || !_request.isValid())
            return;

        // This coordinator has followed no earlier change, so a difference in rows points to one
        // that the page followed wrongly.
        const auto fresh = _request.makeCoordinator();
        fresh->applyPredicate(_filter.isEmpty() ? NSPredicate::truePredicate()
                                                : searchPredicate(_request.entity(), _filter));
        // In an ordered relationship the order is part of the data, so lists are compared here.
        // The other kinds are compared as sets, whatever their order.
        if (_request.kind() == ObjectsViewRequest::Kind::OrderedToMany) {
            fresh->performFetch();
            ASSERT_EQ(rows, fresh->objects());
        }
        // Sets hide duplicates: rows a, b, b would equal a, b below, and only the count tells them
        // apart.
        ASSERT_EQ(rows.size(), fresh->numberOfFetchedObjects());
        ASSERT_EQ(OrvKit::asManagedObjects(rows), OrvKit::asManagedObjects(fresh->objects()));
    }

private:
    void assign()
    {
        // Empty for scenarios that don't show a relationship, where this action does nothing.
        const auto request = _request.as<RelationshipRequest>();
        const ObjectList candidates = _store.fetchAll(_request.entity()->name());
        if (!request || candidates.isEmpty())
            return;
        // Candidates aren't limited to related objects, so one may be added again or removed when
        // it was never there.
        if (_random.oneIn(3))
            request->object()->removeObject(_random.oneOf(candidates), request->relationship());
        else
            request->object()->addObject(_random.oneOf(candidates), request->relationship());
    }

    void save()
    {
        _editor.editRound();
        try {
            _store.save();
        } catch (const NSError& error) {
            // Random values may break the model's rules, so a refusal on those grounds is expected
            // and any other error fails the test. Either way this user is finished.
            EXPECT_TRUE(isRefusalOfContent(error)) << error.what();
            _wasSaveRefused = true;
        }
    }

    // Members are built in this order and each needs earlier ones: the request reads the store,
    // the page shows the request, and the tester watches the page's model. In destruction the
    // tester goes first.
    SampleStore _store;
    ObjectsViewRequest _request;
    RandomValues _random;
    RandomEditor _editor{_store.context(), _random};
    Page _page{_request, {400, 200}};
    // In this mode a model that breaks Qt's rules ends the whole process, not just the test.
    QAbstractItemModelTester _tester{_page.table->model(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    QString _filter;
    bool _wasSaveRefused = false;
    bool _hasInserted = false;
};

class RandomRun : public testing::TestWithParam<Scenario> {};

TEST_P(RandomRun, KeepsTheTableInStepWithAFreshFetch)
{
    // Only the inner loop advances the step, so a new user must be able to go on or this would
    // never end. If a user stops after step 36, the next is seeded with 37.
    for (int step = 0; step < stepCount;) {
        RestlessUser user(GetParam(), step);
        for (; step < stepCount && user.canGoOn(); ++step) {
            user.act();
            // An assertion that fails in check() only returns from it; this wrapper ends the run
            // as well.
            ASSERT_NO_FATAL_FAILURE(user.check()) << "in step " << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, RandomRun, testing::ValuesIn(scenarios),
                         [](const auto& run) { return run.param.name; });

} // namespace
} // namespace OrvUIObjects
