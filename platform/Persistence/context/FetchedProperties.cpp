/*
 * Runs the fetch request of a fetched property for a source object and keeps the answers in a
 * bounded cache. value() looks there first and falls back on evaluate(), which fetches anew and
 * files its answer. Both empty the cache once the change count or the store's generation has
 * moved.
 */
#include "FetchedProperties.h"

#include "Fetching.h"

#include <QScopeGuard>

namespace Persistence {

namespace {

/// In objects; an answer costs a few more than it holds.
constexpr size_t answerBudget = 250'000;
// Charged on top of the objects, so that empty answers use up budget too: none costs 16, three
// cost 19.
constexpr size_t emptyAnswerCost = 16;

} // namespace

FetchedProperties::FetchedProperties(ObjectGraph& graph)
    : _graph(graph)
    , _answers(answerBudget)
{}

ObjectList FetchedProperties::evaluate(const ObjectRef& source, const NSFetchedPropertyDescription* property)
{
    if (!property->fetchRequest())
        throw NSError(NSCoreDataError,
                      QString("The fetched property “%1” has no fetch request.").arg(property->name()));
    // The mark is on the property alone, so reading it for another source during its own
    // evaluation throws as well.
    if (!_beingEvaluated.insert(property).second)
        throw NSError(NSCoreDataError, QString("The fetched property “%1” depends on itself.").arg(property->name()));
    // Made only after the insertion succeeded: a nested call that throws above must not erase the
    // outer call's mark.
    const auto finish = qScopeGuard([&] { _beingEvaluated.erase(property); });

    NSFetchRequest request = *property->fetchRequest();
    if (request.predicate) {
        const Value::Dictionary description{{"name", property->name()}, {"userInfo", property->userInfo()}};
        request.predicate =
            request.predicate->withSubstitutionVariables({{"FETCH_SOURCE", source}, {"FETCHED_PROPERTY", description}});
    }
    ObjectList answer = fetchObjects(_graph, request);
    // Clearing has to come before the insertion, or the next look could throw away the answer just
    // filed.
    forgetOutdatedAnswers();
    _answers.insert({keyOf(source), property}, answer, emptyAnswerCost + answer.size());
    return answer;
}

ObjectList FetchedProperties::value(const ObjectRef& source, const NSFetchedPropertyDescription* property)
{
    forgetOutdatedAnswers();
    const ObjectList* answer = _answers.find({keyOf(source), property});
    return answer ? *answer : evaluate(source, property);
}

void FetchedProperties::forgetOutdatedAnswers()
{
    const std::pair now(_graph.changes().changeCount(), _graph.store().generation());
    if (std::exchange(_moment, now) != now)
        _answers.clear();
}

} // namespace Persistence
