/*
 * Turns object IDs into short texts, one at a time for a list of objects, or hands out texts given
 * ready-made.
 */
#include "IDTexts.h"

namespace OrvUIObject {

QString idText(const NSManagedObjectID& id)
{
    return id.uriRepresentation().fileName();
}

int IDTexts::size() const
{
    return std::visit([](const auto& list) { return static_cast<int>(list.size()); }, _source);
}

QString IDTexts::at(int index) const
{
    if (const auto* objects = std::get_if<ObjectList>(&_source))
        return idText(objects->objectID(index));
    // The index must lie within 0 to size() - 1, as QStringList::at requires.
    return std::get<QStringList>(_source).at(index);
}

} // namespace OrvUIObject
