#pragma once

#include "RandomValues.h"

#include <Persistence/context/NSManagedObjectContext.h>

namespace Testing {

using Persistence::ContextRef;
using Persistence::NSEntityDescription;
using Persistence::NSError;
using Persistence::NSManagedObjectContext;
using Persistence::NSRelationshipDescription;
using Persistence::ObjectRef;

/// Makes seeded edits of every kind in a context of any model: it sets attributes, inserts, deletes, assigns,
/// unassigns and reorders. It never saves.
class RandomEditor {
public:
    /// The random values must outlive the editor; they carry the seed on from one context to the next.
    RandomEditor(ContextRef context, RandomValues& random);

    /// One edit, which may leave objects invalid.
    void edit();
    /// Some edits, and then those that it takes to make the objects valid, as far as that can be done.
    void editRound();
    /// Only those last edits.
    void makeValid();

private:
    void setAttribute(const ObjectRef& object);
    void editRelationship(const ObjectRef& object);
    ObjectRef insert(const NSEntityDescription* entity);
    void assign(const ObjectRef& owner, const NSRelationshipDescription* relationship);
    void unassign(const ObjectRef& owner, const NSRelationshipDescription* relationship);
    void replaceMembers(const ObjectRef& owner, const NSRelationshipDescription* relationship);
    ObjectRef anyObjectOf(const NSEntityDescription* entity);

    bool mendInvalidObjects();
    void mend(const ObjectRef& object, const NSError& error);

    ContextRef _context;
    RandomValues& _random;
};

/// Whether a save was refused for what the objects hold (validation, uniqueness), rather than having failed.
bool isRefusalOfContent(const NSError& error);

} // namespace Testing
