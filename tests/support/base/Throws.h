#pragma once

#include <Keel/ExceptionError.h>

#include <gmock/gmock.h>

namespace Testing {

/// Matches a function that throws one of the project's errors with the text in its message.
inline auto throwsWith(const std::string& text)
{
    return testing::ThrowsMessage<Keel::ExceptionError>(testing::HasSubstr(text));
}

} // namespace Testing
