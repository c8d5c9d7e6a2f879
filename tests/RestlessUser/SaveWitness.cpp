/*
 * Checks what a save has written by comparing snapshots of the reopened store and the context. An
 * announcement of changes replaces the remembered snapshot, and a save triggers two comparisons,
 * one against that snapshot and one against the context as it is by then. Watching another context
 * first drops the snapshot and both subscriptions of the old one.
 */
#include "SaveWitness.h"

#include <support/base/Environment.h>

#include <gtest/gtest.h>

namespace Testing {

using Persistence::ContextNotification;
using Persistence::SaveNotification;

namespace {

/// A save is what computes them.
constexpr auto withoutDerived = GraphSnapshot::DerivedAttributes::LeftOut;

void expectSame(const GraphSnapshot& stored, const GraphSnapshot& held, const char* moment)
{
    if (const auto difference = stored.dump().firstDifferenceFrom(held.dump()))
        ADD_FAILURE() << "The store differs from the context " << moment << " the save: " << difference->toStdString();
}

} // namespace

void SaveWitness::watch(const ContextRef& context)
{
    if (context && context == _context.lock())
        return;
    _context = context;
    _lastAnnounced.reset();
    _changes.cancel();
    _saves.cancel();
    if (!context)
        return;
    _changes = context->didChangeObjects().subscribe(
        [this](const ContextNotification&) { _lastAnnounced.emplace(_context.lock(), withoutDerived); });
    _saves = context->didSaveObjects().subscribe([this](const SaveNotification&) { checkSave(); });
}

void SaveWitness::checkSave()
{
    ++_numberOfSaves;
    ASSERT_TRUE(_lastAnnounced) << "Changes were saved that had never been announced";
    _store.reopen();
    // The remembered snapshot was taken before the save computed the derived attributes, so they
    // are left out on both sides here. The second comparison includes them.
    expectSame(GraphSnapshot(_store.context(), withoutDerived), *_lastAnnounced, "before");
    expectSame(GraphSnapshot(_store.context()), GraphSnapshot(_context.lock()), "after");
}

} // namespace Testing
