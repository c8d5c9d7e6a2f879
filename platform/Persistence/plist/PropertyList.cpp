/*
 * Holds a node as a variant: simple values lie in it directly, arrays and dictionaries behind
 * shared pointers to const, so copies of a node share what is below it.
 */
#include "PropertyList.h"

namespace Persistence {

PropertyList::PropertyList(bool flag)
    : _storage(flag)
{}

// Widened, so integers are stored in one type and have to be asked for as qint64.
PropertyList::PropertyList(int number)
    : _storage(qint64(number))
{}

PropertyList::PropertyList(qint64 number)
    : _storage(number)
{}

PropertyList::PropertyList(double number)
    : _storage(number)
{}

// Without this overload a string literal would convert to bool, which C++ prefers to the
// conversion to QString.
PropertyList::PropertyList(const char* text)
    : _storage(QString::fromUtf8(text))
{}

PropertyList::PropertyList(QString text)
    : _storage(std::move(text))
{}

PropertyList::PropertyList(QByteArray data)
    : _storage(std::move(data))
{}

PropertyList::PropertyList(Keel::Date date)
    : _storage(date)
{}

PropertyList::PropertyList(Uid uid)
    : _storage(uid)
{}

PropertyList::PropertyList(Array elements)
    : _storage(std::make_shared<const Array>(std::move(elements)))
{}

PropertyList::PropertyList(Dictionary entries)
    : _storage(std::make_shared<const Dictionary>(std::move(entries)))
{}

// Null means that this is no array. An empty array gives a pointer to an empty vector.
const PropertyList::Array* PropertyList::array() const
{
    const auto* elements = getIf<std::shared_ptr<const Array>>();
    return elements ? elements->get() : nullptr;
}

const PropertyList::Dictionary* PropertyList::dictionary() const
{
    const auto* entries = getIf<std::shared_ptr<const Dictionary>>();
    return entries ? entries->get() : nullptr;
}

const PropertyList& PropertyList::operator[](const QString& key) const
{
    // One shared empty node lets lookups be chained: a missing key in the middle leads to another
    // empty node.
    static const PropertyList absent;
    const Dictionary* entries = dictionary();
    if (!entries)
        return absent;
    const auto found = entries->find(key);
    return found == entries->end() ? absent : found->second;
}

} // namespace Persistence
