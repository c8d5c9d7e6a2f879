/*
 * Reads and writes a column's attributes by key through the typed helpers of Record. A missing
 * width reads as 0 and a missing flag as visible, while a missing identifier stays empty.
 */
#pragma once

#include "Record.h"

namespace Cabinet {

/// One column of a stored table layout.
class SBColumn : public Record {
public:
    using Record::Record;

    std::optional<QString> identifier() const { return value<QString>("identifier"); }
    void setIdentifier(const std::optional<QString>& identifier) { setValue(identifier, "identifier"); }

    double width() const { return value<double>("width").value_or(0); }
    void setWidth(double width) { setValue(width, "width"); }

    bool isHidden() const { return value<bool>("isHidden").value_or(false); }
    void setHidden(bool isHidden) { setValue(isHidden, "isHidden"); }
};

} // namespace Cabinet
