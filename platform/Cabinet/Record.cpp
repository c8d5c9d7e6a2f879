/*
 * Writes to a record only after reading its row again, so that a change starts from what is stored
 * now.
 */
#include "Record.h"

#include "Store.h"

#include <Persistence/model/NSEntityDescription.h>

namespace Cabinet {

using Persistence::NSManagedObjectContext;
using Persistence::ObjectRef;
using Persistence::Value;

Record::Record(std::shared_ptr<Store> store, ObjectRef object)
    : _store(std::move(store))
    , _object(std::move(object))
{}

void Record::setValue(const Value& value, const QString& key)
{
    catchUp();
    // Setting an equal value would still mark the object as changed and cause a needless save.
    if (_object->value(key) != value)
        _object->setValue(value, key);
}

void Record::appendMember(const Record& member, const QString& key)
{
    catchUp();
    _object->addObject(member._object, _object->entity()->relationshipsByName().at(key));
}

void Record::catchUp() const
{
    _store->context()->refresh(_object, NSManagedObjectContext::UnsavedChanges::Keep);
}

} // namespace Cabinet
