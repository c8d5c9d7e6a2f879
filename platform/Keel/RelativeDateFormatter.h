#pragma once

#include "Date.h"
#include "Formatter.h"

namespace Keel {

/// Says how far a Keel::Date lies from now, as a phrase that stands alone: in its largest unit, written in full, and
/// by name where the user's language has one ("yesterday", "3 weeks ago").
class RelativeDateFormatter final : public Formatter {
public:
    /// Nothing for a date that no calendar reaches.
    std::optional<QString> localizedString(Date date, Date reference) const;

    std::optional<QString> string(const QVariant& value) const override;
    /// Reads no text.
    std::optional<QVariant> objectValue(const QString& text) const override;
};

} // namespace Keel
