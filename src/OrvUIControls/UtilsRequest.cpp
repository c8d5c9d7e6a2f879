/*
 * Builds requests whose object is among their objects: the two shorter constructors delegate to
 * the full one, which checks it.
 */
#include "UtilsRequest.h"

#include <Keel/Fatal.h>

namespace OrvUIControls {

// An empty list stops here, before at(0) would read past its end.
static ObjectRef firstObject(const ObjectList& objects)
{
    Keel::precondition(!objects.isEmpty(), "A utilities request needs an object");
    return objects.at(0);
}

UtilsRequest::UtilsRequest(ObjectRef object, ObjectList objects, const NSPropertyDescription* property)
    : object(std::move(object))
    , objects(std::move(objects))
    , property(property)
{
    // Needs this->, because the parameters of the same names have been moved from.
    Keel::precondition(this->objects.contains(this->object), "A utilities request's object must be among its objects");
}

UtilsRequest::UtilsRequest(const ObjectRef& object, const NSPropertyDescription* property)
    : UtilsRequest(object, {object}, property)
{}

UtilsRequest::UtilsRequest(const ObjectList& objects, const NSPropertyDescription* property)
    : UtilsRequest(firstObject(objects), objects, property)
{}

void UtilsRequest::dismiss()
{
    Q_EMIT dismissRequested();
}

} // namespace OrvUIControls
