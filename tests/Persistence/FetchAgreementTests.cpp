/*
 * Checks that fetching through a context gives the same objects in the same order as evaluating
 * the request in memory. RandomRequests builds a request by walking an entity's properties and
 * takes most constants from objects in the store; expectAgreement() answers it both ways. The test
 * fills a store through random edits, saves and reopenings, compares, then compares twice more on
 * top of edits it does not save. One random source, seeded by the test parameter, serves edits and
 * requests alike.
 */
#include <Persistence/predicate/NSComparisonPredicate.h>
#include <Persistence/predicate/NSCompoundPredicate.h>
#include <support/base/RandomEditor.h>
#include <support/base/SampleStore.h>

namespace Testing {

using Persistence::NSAttributeDescription;
using Persistence::NSAttributeType;
using Persistence::NSComparisonPredicate;
using Persistence::NSCompoundPredicate;
using Persistence::NSEntityDescription;
using Persistence::NSError;
using Persistence::NSExpression;
using Persistence::NSFetchRequest;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::PredicateRef;
using Persistence::Value;

namespace {

using Operator = NSComparisonPredicate::Operator;
using Modifier = NSComparisonPredicate::Modifier;

/// Makes requests whose constants are mostly values that some object has, so that they tell objects apart.
class RandomRequests {
public:
    RandomRequests(TestStore& store, RandomValues& random)
        : _store(store)
        , _random(random)
    {}

    NSFetchRequest request()
    {
        const auto* entity = _store.entity(_random.oneOf(QStringList{"Book", "Book", "Person", "Member", "Author"}));
        NSFetchRequest request{.entity = entity, .predicate = predicate(entity, 2)};
        for (int count = _random.below(3); count > 0; --count) {
            const Path key = path(entity, Modifier::Direct);
            // An empty path means the object itself. It gets the key "objectID", which
            // answerInMemory() turns back into the evaluated object.
            request.sortDescriptors.push_back({key.keys.isEmpty() ? "objectID" : key.keys.join('.'), _random.oneIn(2)});
        }
        request.includesSubentities = !_random.oneIn(10);
        request.fetchLimit = _random.oneIn(8) ? 3 : 0;
        return request;
    }

private:
    struct Path {
        // Empty for the object itself; otherwise up to three property names, with "@count" after
        // them where a direct path ends in a to-many relationship.
        QStringList keys;
        /// What the last key is read from; the property is null where the path ends in an object or a count.
        const NSEntityDescription* entity = nullptr;
        const NSAttributeDescription* attribute = nullptr;
    };

    // At depth 0 a comparison ends the recursion, so the depth of 2 given by request() allows at
    // most four comparisons in one predicate.
    PredicateRef predicate(const NSEntityDescription* entity, int depth)
    {
        if (depth == 0 || _random.oneIn(2))
            return comparison(entity);
        if (_random.oneIn(3))
            return NSCompoundPredicate::notPredicate(predicate(entity, depth - 1));
        const std::vector parts{predicate(entity, depth - 1), predicate(entity, depth - 1)};
        return _random.oneIn(2) ? NSCompoundPredicate::andPredicate(parts) : NSCompoundPredicate::orPredicate(parts);
    }

    PredicateRef comparison(const NSEntityDescription* entity)
    {
        const Modifier modifier =
            _random.oneIn(4) ? _random.oneOf(std::array{Modifier::Any, Modifier::All}) : Modifier::Direct;
        const Path left = path(entity, modifier);
        // Equality and membership apply to whatever a path ends in. Ordering is added for
        // attributes and counts, and text matching for string attributes, so two objects are never
        // asked which is less.
        std::vector types{Operator::EqualTo, Operator::NotEqualTo, Operator::In};
        if (left.attribute || left.keys.endsWith("@count")) {
            types.insert(types.end(), {Operator::LessThan, Operator::LessThanOrEqualTo, Operator::GreaterThan,
                                       Operator::GreaterThanOrEqualTo, Operator::Between});
        }
        if (left.attribute && left.attribute->attributeType() == NSAttributeType::String)
            types.insert(types.end(), {Operator::Contains, Operator::BeginsWith, Operator::EndsWith, Operator::Like});

        const Operator type = _random.oneOf(types);
        const bool takesTwo = type == Operator::In || type == Operator::Between;
        return NSComparisonPredicate::make(
            left.keys.isEmpty() ? NSExpression::forEvaluatedObject() : NSExpression::forKeyPath(left.keys.join('.')),
            type,
            NSExpression::forConstantValue(takesTwo ? Value::Array{constant(left), constant(left)} : constant(left)),
            modifier, {_random.oneIn(3), _random.oneIn(3)});
    }

    // Walks from the entity one random property at a time. A direct path may stop at any step.
    // With Any or All the first key is a to-many relationship and later ones are not, so exactly
    // one collection is crossed. The loop draws until it finds that first key, so an entity used
    // in request() needs a to-many relationship among its properties.
    Path path(const NSEntityDescription* entity, Modifier modifier)
    {
        Path path{.entity = entity};
        bool needsCollection = modifier != Modifier::Direct;
        while (needsCollection || (path.keys.size() < 3 && !_random.oneIn(8))) {
            const auto* property = _random.oneOf(path.entity->properties());
            const auto* relationship = property->asRelationship();
            const bool isCollection = relationship && relationship->isToMany();
            if (property->asFetchedProperty() || (modifier != Modifier::Direct && isCollection != needsCollection))
                continue;
            path.keys << property->name();
            if (!relationship)
                return {path.keys, path.entity, property->asAttribute()};
            // exchange() clears the need for a collection and tells whether there was one. Any and
            // All walk on into the destination; a direct path returns with a null entity, which
            // makes constant() choose a number.
            if (isCollection && !std::exchange(needsCollection, false))
                return {path.keys << "@count"};
            path.entity = relationship->destinationEntity();
        }
        return path;
    }

    Value constant(const Path& path)
    {
        // A count is compared with a small number. Now and then another path gets one too,
        // whatever its type.
        if (!path.entity || _random.oneIn(20))
            return _random.below(3);
        const ObjectList objects = _store.fetchAll(path.entity->name());
        if (objects.isEmpty() || _random.oneIn(8))
            return {};
        const ObjectRef object = _random.oneOf(objects);
        if (!path.attribute)
            return object;
        Value value = _random.oneIn(4) ? _random.valueFor(path.attribute) : object->value(path.attribute);
        const auto* text = value.getIf<QString>();
        // "Field Notes" becomes "FI", which begins that title only when case is ignored.
        return text && _random.oneIn(2) ? text->left(2).toUpper().toUtf8().constData() : value;
    }

    TestStore& _store;
    RandomValues& _random;
};

ObjectList answerInMemory(const TestStore& store, const NSFetchRequest& request)
{
    std::vector<ObjectRef> objects;
    for (const ObjectRef& object : store.fetchAll(request.entity->name())) {
        if ((request.includesSubentities || object->entity() == request.entity) && request.predicate->evaluate(object))
            objects.push_back(object);
    }
    // Stable, so objects that tie on the sort keys stay in the order fetchAll() gave them. The
    // fetch must settle ties the same way, above all under a limit, where the order decides which
    // objects are cut.
    std::ranges::stable_sort(objects, [&](const ObjectRef& first, const ObjectRef& second) {
        for (const auto& [key, isAscending] : request.sortDescriptors) {
            const auto path = key == "objectID" ? NSExpression::forEvaluatedObject() : NSExpression::forKeyPath(key);
            if (const auto order = path->expressionValue(first).compare(path->expressionValue(second));
                std::is_neq(order))
                return isAscending ? std::is_lt(order) : std::is_gt(order);
        }
        return false;
    });
    if (request.fetchLimit > 0 && std::ssize(objects) > request.fetchLimit)
        objects.resize(request.fetchLimit);
    return ObjectList(objects);
}

void expectAgreement(TestStore& store, RandomValues& random)
{
    RandomRequests requests(store, random);
    for (int round = 0; round < 400; ++round) {
        const NSFetchRequest request = requests.request();
        QString description = request.entity->name() + " where " + request.predicate->predicateFormat();
        for (const auto& descriptor : request.sortDescriptors)
            description += " by " + descriptor.key;
        ASSERT_EQ(store.context()->fetch(request), answerInMemory(store, request)) << description.toStdString();
    }
}

class FetchAgreement : public testing::TestWithParam<int> {};

TEST_P(FetchAgreement, TheStoreAnswersAsEvaluatingEveryObjectDoes)
{
    SampleStore store;
    RandomValues random(GetParam());
    for (int round = 0; round < 15; ++round) {
        // reopen() leaves the earlier context behind, so the editor is made anew from the current
        // one.
        RandomEditor(store.context(), random).editRound();
        try {
            store.save();
        } catch (const NSError& error) {
            // Random edits may break the model's rules. Such a refusal is accepted and the next
            // round goes on; another NSError ends the test.
            ASSERT_TRUE(isRefusalOfContent(error)) << error.what();
        }
        store.reopen();
    }
    expectAgreement(store, random);

    RandomEditor editor(store.context(), random);
    // The edits add up: the second comparison runs on 32 of them.
    for (const int editCount : {2, 30}) {
        for (int edit = 0; edit < editCount; ++edit)
            editor.edit();
        expectAgreement(store, random);
    }
}

// Range() leaves out its end, so the seeds are 1 to 4.
INSTANTIATE_TEST_SUITE_P(Seeds, FetchAgreement, testing::Range(1, 5));

} // namespace

} // namespace Testing
