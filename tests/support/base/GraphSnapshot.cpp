/*
 * Turns the objects of a context into text that can be compared, in two steps. The GraphSnapshot
 * constructor copies property values and object lists out of the context; dump() formats them
 * later and asks for the object ids only then, so a save in between shows up as permanent keys.
 * The resulting GraphDump consists of nested maps sorted by name, which makes comparison and JSON
 * independent of the order of fetching.
 */
#include "GraphSnapshot.h"

#include <Keel/Overloaded.h>
#include <Persistence/model/NSManagedObjectModel.h>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <cmath>

namespace Testing {

using Persistence::NSDeleteRule;
using Persistence::NSManagedObjectID;
using Persistence::NSRelationshipDescription;
using Persistence::ObjectRef;

namespace {

QByteArray jsonText(const QString& text)
{
    // QJsonDocument takes an array or an object at the top, so the text is wrapped and the
    // brackets are cut off again: ["a"] becomes "a", with Qt's escaping kept.
    return QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
}

QByteArray jsonNumber(double number)
{
    // The same text as for a missing value, so the two count as equal in a comparison.
    if (std::isnan(number))
        return "null";
    if (std::isinf(number))
        return number > 0 ? "Infinity" : "-Infinity";
    // Without a point, a large number's shortest digits would be read as an integer of another value.
    const QByteArray digits = QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
    // The double 2 becomes "2.0" and stays distinct from the integer "2", while "1e+30" is left
    // alone.
    return digits.contains('.') || digits.contains('e') ? digits : digits + ".0";
}

QByteArray jsonBytes(const QByteArray& bytes)
{
    // The size and the first 16 hex digits of the hash stand for the content, which keeps dumps
    // and failure messages short.
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16);
    return R"({"bytes": )" + QByteArray::number(bytes.size()) + R"(, "sha256": ")" + digest + R"("})";
}

QByteArray attributeJson(const Value& value)
{
    // The last lambda takes the alternatives that have no lambda of their own. It is a template,
    // so an exact match above wins over it.
    return std::visit(Keel::Overloaded{
                          [](bool flag) { return QByteArray(flag ? "true" : "false"); },
                          [](qint64 number) { return QByteArray::number(number); },
                          [](double number) { return jsonNumber(number); },
                          [](const QString& text) { return jsonText(text); },
                          [](Keel::Date date) { return jsonNumber(date.timeIntervalSinceReferenceDate); },
                          [](const QByteArray& bytes) { return jsonBytes(bytes); },
                          [](QUuid uuid) { return jsonText(uuid.toString(QUuid::WithoutBraces).toUpper()); },
                          [](const QUrl& url) { return jsonText(url.toString(QUrl::FullyEncoded)); },
                          [](const auto&) { return QByteArray("null"); },
                      },
                      value.storage());
}

QString keyOf(const NSManagedObjectID& id)
{
    // Gives "t3" for an object not yet saved and "p3" for a saved one, so the two never share a
    // key.
    return (id.isTemporaryID() ? 't' : 'p') + QString::number(id.key());
}

QByteArray relationshipJson(const ObjectList& objects, const NSRelationshipDescription* relationship)
{
    std::vector<NSManagedObjectID> ids;
    ids.reserve(objects.size());
    for (int index = 0; index < objects.size(); ++index)
        ids.push_back(objects.objectID(index));
    // Without an order of its own, a relationship could list the same objects differently in two
    // contexts. An ordered one keeps its sequence, because that is part of the data.
    if (!relationship->isOrdered())
        std::ranges::sort(ids);

    QByteArrayList references;
    for (const auto& id : ids)
        references.append(jsonText(id.entity()->name() + '/' + keyOf(id)));
    // An empty to-many gives "[]" and an empty to-one "null". Otherwise a to-one gives its single
    // reference, such as "Author/p1".
    return relationship->isToMany() ? '[' + references.join(", ") + ']' : references.value(0, "null");
}

template <typename Member, typename Writer>
QByteArray jsonObject(const std::map<QString, Member>& members, const char* separator, Writer write)
{
    QByteArrayList texts;
    for (const auto& [name, member] : members)
        texts.append(jsonText(name) + ": " + write(member));
    return '{' + texts.join(separator) + '}';
}

/// A relationship's content as a list, also that of a to-one: a list learns the keys that a save gives out.
ObjectList membersOf(const ObjectRef& object, const NSRelationshipDescription* relationship, const ObjectList& deleted)
{
    const Value value = object->value(relationship);
    ObjectList members;
    if (const auto* list = value.objects())
        members = *list;
    else if (const ObjectRef related = value.object())
        members = {related};

    // No delete rule clears these references; the save does.
    const auto* inverse = relationship->inverseRelationship();
    // Looked at only when something is deleted. Without this, a dump taken before the save would
    // name objects that the reopened store no longer has.
    if (!deleted.isEmpty() && (!inverse || inverse->deleteRule() == NSDeleteRule::NoAction))
        members.remove(members.indexesSharedWith(deleted));
    return members;
}

std::optional<QString> difference(const QByteArray& found, const QByteArray& expected)
{
    if (found == expected)
        return std::nullopt;
    // Both texts go in with one call, so a "%2" inside the found text is not taken for a
    // placeholder.
    return QString(" is %1, not %2").arg(QString::fromUtf8(found), QString::fromUtf8(expected));
}

// Calls itself for nested maps until the texts are reached, and each level puts its name in front.
// A changed name thus reads: /Author/p1/name is "Ann", not "Bob". The first difference ends the
// search.
template <typename Member>
std::optional<QString> difference(const std::map<QString, Member>& found, const std::map<QString, Member>& expected)
{
    for (const auto& [name, member] : expected) {
        const auto match = found.find(name);
        if (match == found.end())
            return '/' + name + " is missing";
        if (const auto text = difference(match->second, member))
            return '/' + name + *text;
    }
    // The loop above covers the expected names, so what remains to be found is a name that exists
    // on this side alone.
    for (const auto& [name, member] : found) {
        if (!expected.contains(name))
            return '/' + name + " should not be there";
    }
    return std::nullopt;
}

} // namespace

bool GraphDump::hasObjects() const
{
    // An entity without objects still has its entry, so the map itself being filled says nothing.
    return std::ranges::any_of(entities, [](const auto& entity) { return !entity.second.empty(); });
}

QByteArray GraphDump::toJson() const
{
    // The properties are JSON text already and pass through unchanged.
    const auto writeObject = [](const Object& object) { return jsonObject(object, ", ", std::identity()); };
    return jsonObject(entities, ",\n", [&](const auto& objects) { return jsonObject(objects, ",\n  ", writeObject); });
}

std::optional<QString> GraphDump::firstDifferenceFrom(const GraphDump& expected) const
{
    return difference(entities, expected.entities);
}

GraphSnapshot::GraphSnapshot(const ContextRef& context, DerivedAttributes derived)
{
    // Relationships are no attributes and so never count as derived; they are left out only when
    // transient.
    const auto isKept = [&](const NSPropertyDescription* property) {
        const auto* attribute = property->asAttribute();
        const bool isDerived = attribute && (attribute->isDerived() || attribute->isKeptByTriggers());
        return !property->isTransient() && (!isDerived || derived == DerivedAttributes::Included);
    };

    const ObjectList deleted(context->deletedObjects());
    for (const auto* entity : context->managedObjectModel()->entities()) {
        // Without subentities, an object is listed under its own entity and not a second time
        // under the parent.
        Table table{.entity = entity, .objects = context->fetch({.entity = entity, .includesSubentities = false})};
        std::ranges::copy_if(entity->properties(), std::back_inserter(table.properties), isKept);
        for (const auto& object : table.objects) {
            for (const auto* property : table.properties) {
                const auto* relationship = property->asRelationship();
                // Values are appended object by object in the order of the properties, and dump()
                // relies on exactly this sequence.
                table.values.push_back(relationship ? membersOf(object, relationship, deleted)
                                                    : object->value(property));
            }
        }
        _tables.push_back(std::move(table));
    }
}

GraphDump GraphSnapshot::dump() const
{
    GraphDump dump;
    for (const auto& table : _tables) {
        // Creates the entry even for an entity without objects, so that every entity is present in
        // the dump.
        auto& objects = dump.entities[table.entity->name()];
        auto value = table.values.begin();
        for (int index = 0; index < table.objects.size(); ++index) {
            auto& object = objects[keyOf(table.objects.objectID(index))];
            for (const auto* property : table.properties) {
                const auto* relationship = property->asRelationship();
                // The list can be dereferenced because the constructor stores each relationship as
                // one, a to-one included.
                object[property->name()] =
                    relationship ? relationshipJson(*value->objects(), relationship) : attributeJson(*value);
                // One iterator runs through the whole table and must advance once per property, or
                // later values would land under the wrong names.
                ++value;
            }
        }
    }
    return dump;
}

} // namespace Testing
