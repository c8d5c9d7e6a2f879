/*
 * Builds the menus that write preset, random or chosen values into an attribute, or that delete or
 * detach the objects of a relationship. attributeMenuItems() picks a list of entries by attribute
 * type, a Writes makes most of their actions, and makeItems() turns the entries into menu items.
 * Nothing is written while a menu is built: the actions carry their own copy of the request and do
 * their work when the user chooses them.
 */
#include "UtilsMenus.h"

#include "FileContents.h"
#include "RandomValues.h"

#include <Keel/Fatal.h>
#include <OrvKit/NSManagedObject+Relationships.h>
#include <OrvKit/NSManagedObject+Values.h>
#include <Persistence/context/NSManagedObjectContext.h>

#include <QDesktopServices>

#include <iostream>
#include <limits>

namespace OrvUIControls {

using Persistence::NSAttributeType;

namespace {

using OrvKit::ObjectValue;
using Action = std::function<void()>;

/// The largest finite decimal: a mantissa of 128 one-bits and the exponent 127.
constexpr double greatestDecimal = 340282366920938463463374607431768211455e127;
constexpr int longestAddressInTitle = 80;

/// An entry without an action is a separator.
struct Entry {
    QString title;
    Action action;
};
using Entries = std::vector<Entry>;

MenuItems makeItems(const Entries& entries)
{
    MenuItems items;
    // An empty function tests as false, so a bare {} in a list of entries becomes a separator.
    for (const auto& [title, action] : entries)
        items.push_back(action ? std::make_unique<Loom::MenuItem>(title, action) : Loom::MenuItem::separator());
    return items;
}

/// Makes the actions that write into the attribute of every object of a request.
class Writes {
public:
    explicit Writes(AttributeUtilsRequest request)
        : _request(std::move(request))
    {}

    /// Leaves alone an object that already holds the value.
    Action typed(const ObjectValue& value) const
    {
        return typedFrom([value] { return value; });
    }

    Action typedFrom(const std::function<ObjectValue()>& nextValue) const
    {
        return [request = _request, nextValue] {
            // The next value is asked for inside the loop, so a random entry gives each object a
            // value of its own rather than one for all.
            for (const auto& object : request.objects)
                OrvKit::setObjectValue(object, nextValue(), request.attribute);
        };
    }

    /// Always marks the objects as changed.
    Action plain(const Value& value) const
    {
        return plainFrom([value] { return value; });
    }

    /// An object for which there is no next value keeps its own.
    Action plainFrom(const std::function<std::optional<Value>()>& nextValue) const
    {
        return [request = _request, nextValue] {
            for (const auto& object : request.objects) {
                // Asked anew for each object, so one failed draw skips that object and the others
                // still get their values.
                if (const auto value = nextValue())
                    OrvKit::setValueForAttribute(object, *value, request.attribute);
            }
        };
    }

private:
    AttributeUtilsRequest _request;
};

// `typeName` just words the titles; the limits come from the template argument. For qint16 the
// fixed entries write -32768 and 32767, while a random number lies between -32768 and 32766,
// because integer() leaves out its upper bound.
template <typename Integer>
Entries integerEntries(const Writes& writes, const QString& typeName)
{
    constexpr qint64 min = std::numeric_limits<Integer>::min();
    constexpr qint64 max = std::numeric_limits<Integer>::max();
    return {
        {"Set to nil", writes.typed(ObjectValue::integer(std::nullopt))},
        {"Set to 0", writes.plain(0)},
        {},
        {"Set to " + typeName + ".min", writes.typed(ObjectValue::integer(min))},
        {"Set to " + typeName + ".max", writes.typed(ObjectValue::integer(max))},
        {},
        {"Set to random Number", writes.plainFrom([] { return RandomValues::integer(min, max); })},
    };
}

// The lowest value is `max` negated, because numeric_limits::min() of a floating-point type is its
// smallest positive normal number, not its lowest one.
Entries fractionalEntries(const Writes& writes, const QString& typeName, double max,
                          const std::function<double()>& random)
{
    return {
        {"Set to nil", writes.plain({})},
        {"Set to " + typeName + ".max", writes.plain(max)},
        {"Set to " + typeName + ".min", writes.plain(-max)},
        {"Set random " + typeName, writes.plainFrom(random)},
    };
}

Entries stringEntries(const Writes& writes)
{
    return {
        {"Set to nil", writes.typed(ObjectValue::string(std::nullopt))},
        {"Set to Empty String (\"\")", writes.typed(ObjectValue::string(""))},
        {"Set to random String", writes.typedFrom([] { return ObjectValue::string(RandomValues::string()); })},
    };
}

Entries booleanEntries(const Writes& writes)
{
    // An empty optional would make plainFrom() leave the object alone, so the draw is passed on as
    // the raw value of an ObjectValue instead.
    const auto booleanOrNil = [] { return ObjectValue::boolean(RandomValues::optionalBoolean()).rawValue(); };
    return {
        {"Set to random Boolean", writes.plainFrom(RandomValues::boolean)},
        {"Set to random Boolean (including nil)", writes.plainFrom(booleanOrNil)},
    };
}

// A failure is reported on standard output and gives no value, so plainFrom() lets the object keep
// its data.
std::optional<Value> randomData()
{
    if (auto bytes = RandomValues::data())
        return std::move(*bytes);
    std::cout << "Problem generating random bytes" << std::endl;
    return std::nullopt;
}

Entries dataEntries(const Writes& writes)
{
    // plain() merely makes an action, and the second pair of parentheses runs it. `writes` is
    // captured by copy, because the file is chosen long after this function has returned. Every
    // object gets the same bytes.
    const auto write = [writes](const QByteArray& contents) { writes.plain(contents)(); };
    // QByteArray("") is empty but not null, unlike a default-constructed array.
    return {
        {"Open…", [write] { chooseFileContents(write); }},
        {"Set to nil", writes.plain({})},
        {"Set to random Data (10B)", writes.plainFrom(randomData)},
        {"Set to Data()", writes.plain(QByteArray(""))},
    };
}

Entries uuidEntries(const Writes& writes)
{
    // QUuid() is a value of its own, with all bits zero, whereas std::nullopt stands for having no
    // UUID.
    return {
        {"Set to nil", writes.typed(ObjectValue::uuid(std::nullopt))},
        {"Set to random UUID", writes.typedFrom([] { return ObjectValue::uuid(QUuid::createUuid()); })},
        {"Set all bits to zero (Nil UUID)", writes.typed(ObjectValue::uuid(QUuid()))},
    };
}

Entry visitEntry(const QUrl& url)
{
    // Encoded, so that no character can disguise the address, and cut at its end, so that scheme and host stay.
    auto address = url.toString(QUrl::FullyEncoded);
    // The ellipsis counts towards the limit: an address of 100 characters keeps its first 79 and
    // ends at 80 with the ellipsis, while one of exactly 80 stays whole.
    if (address.size() > longestAddressInTitle)
        address = address.left(longestAddressInTitle - 1) + "…";
    return {"Visit " + address, [url] { QDesktopServices::openUrl(url); }};
}

Entries uriEntries(const Writes& writes, const AttributeUtilsRequest& request)
{
    const QUrl example("https://example.com");
    Entries entries{
        {"Set to nil", writes.typed(ObjectValue::uri(std::nullopt))},
        {"Set to " + example.host(), writes.typed(ObjectValue::uri(example))},
    };
    // There is one address to visit only when a single object is selected and holds a URL. It is
    // read while the menu is built, so the entry opens the address in its title even if the
    // attribute changes before the click.
    if (request.objects.size() == 1) {
        if (const auto url = OrvKit::objectValue(request.object, request.attribute).uriValue())
            entries.push_back(visitEntry(*url));
    }
    return entries;
}

Entries attributeEntries(const AttributeUtilsRequest& request)
{
    const Writes writes(request);
    // The integer types differ in the template argument and the title, and Decimal shares the path
    // through double with Double and Float. A type without a case ends in the fatal error, so
    // callers must sort such attributes out beforehand.
    switch (request.attribute->attributeType()) {
    case NSAttributeType::Integer16:
        return integerEntries<qint16>(writes, "Int16");
    case NSAttributeType::Integer32:
        return integerEntries<qint32>(writes, "Int32");
    case NSAttributeType::Integer64:
        return integerEntries<qint64>(writes, "Int64");
    case NSAttributeType::Decimal:
        return fractionalEntries(writes, "Decimal", greatestDecimal, RandomValues::doubleValue);
    case NSAttributeType::Double:
        return fractionalEntries(writes, "Double", std::numeric_limits<double>::max(), RandomValues::doubleValue);
    case NSAttributeType::Float:
        return fractionalEntries(writes, "Float", std::numeric_limits<float>::max(), RandomValues::floatValue);
    case NSAttributeType::String:
        return stringEntries(writes);
    case NSAttributeType::Boolean:
        return booleanEntries(writes);
    case NSAttributeType::BinaryData:
    case NSAttributeType::Transformable:
        return dataEntries(writes);
    case NSAttributeType::UUID:
        return uuidEntries(writes);
    case NSAttributeType::URI:
        return uriEntries(writes, request);
    default:
        Keel::fatal("An attribute of this type has no utilities menu");
    }
}

void deleteRelatedObjects(const RelationshipUtilsRequest& request)
{
    const auto context = request.object->managedObjectContext();
    const auto related = OrvKit::relatedValue(request.object, request.relation).all();
    // An object without a context, or a relationship that gives no objects, leaves nothing to
    // delete.
    if (!context || !related)
        return;
    for (const auto& object : *related)
        context->deleteObject(object);
}

} // namespace

MenuItems attributeMenuItems(const AttributeUtilsRequest& request)
{
    return makeItems(attributeEntries(request));
}

MenuItems relationshipMenuItems(const RelationshipUtilsRequest& request)
{
    // The first entry deletes the related objects themselves, while the second writes an empty
    // value into the relationship and asks for no deletion. Both capture the request by value,
    // since they run after this function has returned.
    return makeItems({
        {"Delete Objects", [request] { deleteRelatedObjects(request); }},
        {"Break Relationship", [request] { OrvKit::setValueForRelationship(request.object, {}, request.relation); }},
    });
}

} // namespace OrvUIControls
