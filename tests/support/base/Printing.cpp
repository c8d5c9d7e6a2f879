/*
 * Writes values and objects to a stream in a short form; the overloads for an object and for a
 * list both end in the one for an ID.
 */
#include "Printing.h"

#include <Persistence/context/NSManagedObject.h>
#include <Persistence/model/NSEntityDescription.h>

namespace Persistence {

void PrintTo(const Value& value, std::ostream* stream)
{
    *stream << value.description().toStdString();
}

// An ID reads like Book/p3, or Book/t3 while it is temporary.
void PrintTo(const NSManagedObjectID& id, std::ostream* stream)
{
    *stream << (id.entity() ? id.entity()->name().toStdString() : "") << (id.isTemporaryID() ? "/t" : "/p") << id.key();
}

void PrintTo(const ObjectRef& object, std::ostream* stream)
{
    if (object)
        PrintTo(object->objectID(), stream);
    else
        *stream << "null";
}

void PrintTo(const ObjectList& objects, std::ostream* stream)
{
    // Of 40 objects, the first 32 are shown and then the dots.
    constexpr int mostShown = 32;
    *stream << '[';
    for (int index = 0; index < std::min(objects.size(), mostShown); ++index) {
        *stream << (index > 0 ? ", " : "");
        PrintTo(objects.objectID(index), stream);
    }
    *stream << (objects.size() > mostShown ? ", ...]" : "]");
}

} // namespace Persistence
