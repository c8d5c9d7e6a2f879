#pragma once

#include "Formatter.h"

namespace Keel {

/// Writes a number of bytes as an item of a list, with 1024 bytes to the kilobyte and more fraction digits the larger
/// the unit: "Zero KB", "12 bytes", "3 KB", "1.5 MB", "1.25 GB".
class ByteCountFormatter final : public Formatter {
public:
    QString stringFromByteCount(qint64 count) const;

    std::optional<QString> string(const QVariant& value) const override;
    /// Reads no text.
    std::optional<QVariant> objectValue(const QString& text) const override;
};

} // namespace Keel
