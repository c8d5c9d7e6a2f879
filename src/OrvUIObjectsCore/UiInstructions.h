#pragma once

#include "Forward.h"

#include <Persistence/context/ObjectList.h>

#include <set>

namespace OrvUIObjectsCore {

/// Cells of one row that must be drawn again.
struct ReloadInstruction {
    /// In the list after the change.
    int index = 0;
    /// Empty for every cell.
    std::set<const NSPropertyDescription*> properties;

    std::set<const NSAttributeDescription*> attributes() const;
    std::set<const NSRelationshipDescription*> relationships() const;

    auto operator<=>(const ReloadInstruction&) const = default;
};

/// One incremental change of a table: rows are removed, then inserted, then redrawn.
struct UiInstructions {
    /// Positions in the list after the change.
    Keel::IndexSet insertions = {};
    /// Positions in the list before the change.
    Keel::IndexSet deletions = {};
    std::set<ReloadInstruction> reloads = {};
    /// Rows to be drawn again whole, on top of the reloads, in the list after the change: a save can name a million.
    Keel::IndexSet reloadedRows = {};
    ObjectList resultingObjects = {};

    void insert(int index) { insertions.insert(index); }
};

/// How a table follows its coordinator: by instructions, or by reloading every row.
class UiInstructionResult {
public:
    UiInstructionResult(UiInstructions instructions)
        : _instructions(std::move(instructions))
    {}
    static UiInstructionResult completeReload() { return {}; }

    /// Nothing for a complete reload.
    const std::optional<UiInstructions>& instructions() const { return _instructions; }

private:
    UiInstructionResult() = default;

    std::optional<UiInstructions> _instructions;
};

} // namespace OrvUIObjectsCore
