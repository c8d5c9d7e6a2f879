#pragma once

#include <Keel/DateStyle.h>

namespace OrvUIObjects {

/// How the cells of an objects table write numbers and dates. Callers know it as ObjectsTableView::Options.
struct TableOptions {
    int maximumFractionDigits = 2;
    Keel::DateStyle dateStyle = Keel::DateStyle::Medium;
    Keel::DateStyle timeStyle = Keel::DateStyle::Medium;

    bool operator==(const TableOptions&) const = default;
};

} // namespace OrvUIObjects
