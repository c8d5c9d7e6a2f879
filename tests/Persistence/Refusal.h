#pragma once

#include <Persistence/values/NSError.h>

#include <gmock/gmock.h>

namespace Testing {

/// Matches a callable that throws an NSError with the code, and with the text in its message.
inline auto isRefusedWith(int code, const std::string& text)
{
    using Persistence::NSError;
    return testing::Throws<NSError>(testing::AllOf(testing::Field(&NSError::code, code),
                                                   testing::Property(&NSError::what, testing::HasSubstr(text))));
}

} // namespace Testing
