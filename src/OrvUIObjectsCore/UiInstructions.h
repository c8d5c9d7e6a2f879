#pragma once

#include "Forward.h"

#include <Persistence/context/ObjectList.h>

#include <set>

namespace OrvUIObjectsCore {

/// Rows that must be drawn again, in the same cells: a change can name a million.
struct ReloadInstruction {
    /// In the list after the change.
    Keel::IndexSet rows;
    /// Empty for every cell.
    std::set<const NSPropertyDescription*> properties;

    std::set<const NSAttributeDescription*> attributes() const;
    std::set<const NSRelationshipDescription*> relationships() const;

    bool operator==(const ReloadInstruction&) const = default;
};

/// One incremental change of a table: rows are removed, then inserted, then redrawn.
struct UiInstructions {
    /// Positions in the list after the change.
    Keel::IndexSet insertions = {};
    /// Positions in the list before the change.
    Keel::IndexSet deletions = {};
    /// A row can be in several.
    std::vector<ReloadInstruction> reloads = {};
    ObjectList resultingObjects = {};

    void insert(int index) { insertions.insert(index); }
    /// Every row that a reload names.
    Keel::IndexSet rowsToRedraw() const;
    /// None of the inserted rows, which are drawn anyway.
    void reloadNoInsertedRows();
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
