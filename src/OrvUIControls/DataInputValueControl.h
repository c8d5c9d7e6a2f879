#pragma once

#include "DisplayText.h"

#include <Loom/TextField.h>

#include <optional>

namespace OrvUIControls {

/// A read-only field that shows the size of a binary or transformable value.
class DataInputValueControl final : public Loom::TextField {
public:
    /// A size, no size for a nil value, or a selection whose objects disagree.
    class Value {
    public:
        static Value byteCount(std::optional<qint64> count) { return {count, false}; }
        static Value multipleValues() { return {std::nullopt, true}; }

        std::optional<qint64> count() const { return _count; }
        bool isMultipleValues() const { return _isMultipleValues; }

        QString placeholder() const;
        /// What the field shows.
        DisplayText displayText() const;

        bool operator==(const Value&) const = default;

    private:
        Value(std::optional<qint64> count, bool isMultipleValues)
            : _count(count)
            , _isMultipleValues(isMultipleValues)
        {}

        std::optional<qint64> _count;
        bool _isMultipleValues;
    };

    DataInputValueControl();

    const Value& value() const { return _value; }
    void setValue(Value value);

private:
    Value _value = Value::byteCount(std::nullopt);
};

} // namespace OrvUIControls
