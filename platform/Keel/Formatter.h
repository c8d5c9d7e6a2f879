#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace Keel {

/// Turns a value into text and back. An invalid QVariant is nil; a value is a bool, qint64, double,
/// QString, Keel::Date, QUuid or QUrl.
class Formatter {
public:
    virtual ~Formatter() = default;

    /// Nothing for nil, and for a value of a type that the formatter does not know.
    virtual std::optional<QString> string(const QVariant& value) const = 0;

    /// The text to start editing from. Unlike string() it never rounds a number.
    virtual std::optional<QString> editingString(const QVariant& value) const { return string(value); }

    /// The value that the whole text stands for, which may be nil. Nothing when the text cannot be read.
    virtual std::optional<QVariant> objectValue(const QString& text) const = 0;

    /// What a text must look like, as a sentence for the person who typed one that objectValue() cannot read.
    virtual QString expectation() const { return {}; }
};

using FormatterRef = std::shared_ptr<const Formatter>;

} // namespace Keel
