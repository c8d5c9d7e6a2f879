#pragma once

#include "Formatter.h"

namespace Keel {

/// Writes "true" and "false", and reads true, false, yes, no, 1 and 0 in any case.
class BoolFormatter final : public Formatter {
public:
    static std::shared_ptr<const BoolFormatter> defaultFormatter();

    /// Whether a blank text is read as nil, as it is at first, rather than refused.
    void setAllowsNil(bool allowsNil) { _allowsNil = allowsNil; }

    /// Nothing for nil. Throws an ExceptionError for a text that is no Boolean.
    std::optional<bool> parse(const QString& text) const;

    std::optional<QString> string(const QVariant& value) const override;
    std::optional<QVariant> objectValue(const QString& text) const override;
    QString expectation() const override { return "Type true or false."; }

private:
    bool _allowsNil = true;
};

} // namespace Keel
