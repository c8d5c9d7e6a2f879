/*
 * Turns requests into pages, stacks them and tells the delegate what the top page shows. A new
 * page is wired to the navigator's signals before it goes on the stack, and its reports are
 * matched to the top by the identity of its request. Context changes go to the pages first; then
 * the stack is cut back to the lowest page whose request is not fully valid. State is not cached:
 * it is read from the top page at each report.
 */
#include "GraphController.h"

#include "GraphObjectsController.h"
#include "ToOneVC.h"

#include <Keel/Fatal.h>

namespace OrvUIGraph {

GraphController::GraphController()
{
    // GraphNavigationControllerDelegate is a private base, so the conversion has to be made inside
    // this class.
    _navController.delegate = static_cast<GraphNavigationControllerDelegate*>(this);
}

GraphController::~GraphController()
{
    // Stands in the destructor's body because that runs before the members, _navController and its
    // pages among them, are destroyed.
    dropWeakReferences();
}

void GraphController::setDelegate(GraphControllerDelegate* delegate)
{
    _delegate = delegate;
    reportState();
}

void GraphController::setOptions(const Options& options)
{
    // Kept for tables made later, while the loop brings the open ones up to date.
    _options = options;
    for (const auto& page : _navController.contents()) {
        if (page.objects())
            page.objects()->setOptions(options);
    }
}

void GraphController::push(const GraphRequestRef& request)
{
    // The braces make a shared_ptr that shares ownership with the request but points to the
    // derived type. The page thus keeps the same request alive, and popTo() can find it by
    // identity.
    if (const auto* objects = request->asObjects())
        _navController.push(makeObjectsController({request, objects}));
    else if (const auto* toOne = request->asToOne())
        _navController.push(makeToOneController({request, toOne}));
    else
        Keel::fatal("unknown request class");
}

std::vector<GraphRequestRef> GraphController::graphRequests() const
{
    std::vector<GraphRequestRef> requests;
    for (const auto& page : _navController.contents())
        requests.push_back(page.graphRequest());
    return requests;
}

GraphState GraphController::currentState() const
{
    const auto page = _navController.top();
    return page ? page->makeGraphState() : GraphState();
}

void GraphController::contextDidChange(const CoreDataChanges& changes)
{
    _navController.contextDidChange(changes);
    popToFirstInvalidPage();
}

void GraphController::contextDidSave(const CoreDataChanges& changes)
{
    _navController.contextDidSave(changes);
    popToFirstInvalidPage();
}

void GraphController::loadView()
{
    _container = setView(new Loom::ContainerView);
    _container->setObjectName(Loom::identifierPrefix + ".orvel6.graphview");
}

void GraphController::viewDidLoad()
{
    _container->showChild(&_navController);
}

void GraphController::navigationControllerDidMakeTop(GraphNavigationController&, const std::optional<GraphContent>&)
{
    reportState();
}

void GraphController::applyConfiguration()
{
    // Without a configuration the null page empties the stack.
    _navController.setInitial(configuration() ? makeObjectsController(configuration()->request) : nullptr);
}

// A popped page lives on for a moment and may outlive the navigator, so the navigator is the context of its reports.

std::unique_ptr<GraphObjectsController> GraphController::makeObjectsController(const ObjectsRequestRef& request)
{
    Keel::precondition(configuration().has_value(), "A table needs the navigator to be configured");
    auto page = std::make_unique<GraphObjectsController>();
    connect(page.get(), &GraphObjectsController::columnConfigurationChanged, this,
            [this, request](const Loom::ColumnConfiguration& columns) {
                if (_delegate)
                    _delegate->graphControllerDidChangeColumnConfiguration(*this, columns, request);
            });
    connect(page.get(), &GraphObjectsController::relationshipChosen, this,
            [this](const OrvUIObjects::RelationshipAction& action) {
                Q_EMIT relationshipChosen(action.relationship, action.object);
            });
    // A table covered by another page can still change its selection; the request tells whether it
    // is the one on top.
    connect(page.get(), &GraphObjectsController::selectionChanged, this,
            [this, request] { reportStateIfTop(request); });
    connect(page.get(), &GraphObjectsController::fetchedPropertyChosen, this, &GraphController::fetchedPropertyChosen);
    page->setOptions(_options);
    // Comes after the connections, so signals sent during the transition are heard. A selection
    // change among them is not reported, as the page is not on the stack yet.
    page->transition({
        .baseId = configuration()->baseId,
        .request = request,
        .columnConfiguration =
            _delegate ? _delegate->graphControllerColumnConfigurationFor(*this, request) : std::nullopt,
    });
    return page;
}

std::unique_ptr<ToOneVC> GraphController::makeToOneController(const ToOneRequestRef& request)
{
    auto page = std::make_unique<ToOneVC>();
    // Set before the connections, so nothing the page emits while taking the request reaches the
    // navigator.
    page->setRequest(request);
    page->utilsPresenter = utilsPresenter;
    connect(page.get(), &ToOneVC::willShowObject, this, [this, request] { reportStateIfTop(request); });
    connect(page.get(), &ToOneVC::willShowPlaceholder, this, [this, request] { reportStateIfTop(request); });
    connect(page.get(), &ToOneVC::pickerWanted, this, &GraphController::assignExistingObjects);
    connect(page.get(), &ToOneVC::relationshipChosen, this, &GraphController::relationshipChosen);
    connect(page.get(), &ToOneVC::fetchedPropertyChosen, this, &GraphController::fetchedPropertyChosen);
    return page;
}

GraphRequestRef GraphController::topRequest() const
{
    const auto page = _navController.top();
    return page ? page->graphRequest() : nullptr;
}

void GraphController::reportState()
{
    if (_delegate)
        _delegate->graphControllerDidChangeTopState(*this, currentState());
}

// Also silent for a page that is not yet pushed or already popped, since its request is not the
// top one.
void GraphController::reportStateIfTop(const GraphRequestRef& request)
{
    if (request == topRequest())
        reportState();
}

void GraphController::popToFirstInvalidPage()
{
    // Walks a copy of the requests from bottom to top, so popping cannot disturb the loop. The
    // invalid page itself stays: with pages A, B and C and B invalid, C goes and B comes to the
    // top. If C alone is invalid, popping to it removes nothing, hence the explicit report.
    for (const auto& request : graphRequests()) {
        if (request->validationStatus() != ObjectGraphRequest::ValidationStatus::Valid) {
            // A page that stays on top has lost what it could insert into.
            if (request == topRequest() && request->validationStatus() == ObjectGraphRequest::ValidationStatus::Invalid)
                reportState();
            popTo(request);
            return;
        }
    }
}

} // namespace OrvUIGraph
