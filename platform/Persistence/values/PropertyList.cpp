/*
 * Looks up a dictionary entry by reference; a miss yields one static empty node, so chained
 * lookups need no checks between them.
 */
#include "PropertyList.h"

namespace Persistence {

const PropertyList& PropertyList::operator[](const QString& key) const
{
    static const PropertyList absent;
    const Dictionary* entries = dictionary();
    if (!entries)
        return absent;
    const auto found = entries->find(key);
    return found == entries->end() ? absent : found->second;
}

} // namespace Persistence
