#pragma once

#include <support/base/GraphSnapshot.h>
#include <support/base/TestStore.h>

namespace Testing {

using Persistence::ContextRef;
using Persistence::NSManagedObjectContext;

/// Fails the test when, after a save of the watched context, the reopened store differs from what the context held
/// just before that save, or from what it holds after it.
class SaveWitness {
public:
    explicit SaveWitness(TestStore& store)
        : _store(store)
    {}

    /// Null lets go of the context. Watching the same one again changes nothing.
    void watch(const ContextRef& context);
    int numberOfSaves() const { return _numberOfSaves; }

private:
    void checkSave();

    TestStore& _store;
    std::weak_ptr<NSManagedObjectContext> _context;
    /// A context announces its changes before it saves them, so the last announcement shows what is saved.
    std::optional<GraphSnapshot> _lastAnnounced;
    Keel::Subscription _changes;
    Keel::Subscription _saves;
    int _numberOfSaves = 0;
};

} // namespace Testing
