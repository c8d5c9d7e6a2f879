#pragma once

#include "ValidationError.h"

#include <map>
#include <vector>

namespace OrvKit {

/// The validation errors of one or several objects, grouped by property. Equal errors are all kept.
class ValidationErrors {
public:
    ValidationErrors() = default;
    explicit ValidationErrors(const std::vector<ValidationError>& errors);

    static ValidationErrors empty() { return {}; }

    void append(const ValidationError& error);
    void append(const std::vector<ValidationError>& errors);

    /// In the order in which they were added.
    const std::vector<ValidationError>& errors(const QString& key) const;
    /// By key.
    std::vector<ValidationError> allErrors() const;
    bool isEmpty() const { return _errorsByKey.empty(); }

    bool operator==(const ValidationErrors&) const = default;

private:
    std::map<QString, std::vector<ValidationError>> _errorsByKey;
};

} // namespace OrvKit
