#include "ValidationErrors.h"

namespace OrvKit {

ValidationErrors::ValidationErrors(const std::vector<ValidationError>& errors)
{
    append(errors);
}

void ValidationErrors::append(const ValidationError& error)
{
    _errorsByKey[error.key].push_back(error);
}

void ValidationErrors::append(const std::vector<ValidationError>& errors)
{
    for (const auto& error : errors)
        append(error);
}

const std::vector<ValidationError>& ValidationErrors::errors(const QString& key) const
{
    static const std::vector<ValidationError> none;
    const auto found = _errorsByKey.find(key);
    return found == _errorsByKey.end() ? none : found->second;
}

std::vector<ValidationError> ValidationErrors::allErrors() const
{
    std::vector<ValidationError> all;
    for (const auto& [key, errors] : _errorsByKey)
        all.insert(all.end(), errors.begin(), errors.end());
    return all;
}

} // namespace OrvKit
