#pragma once

// Splits the text of a predicate into tokens.

#include <Persistence/values/NSError.h>
#include <Persistence/values/Value.h>

namespace Persistence {

struct FormatToken {
    enum class Kind {
        /// A keyword or a key.
        Word,
        /// A key whatever it reads: #all, @count, or the argument of %K.
        Key,
        Variable,
        /// A number, a text in quotes, or the argument of %@.
        Constant,
        Symbol,
        End,
    };

    Kind kind = Kind::End;
    /// Without the # or the $.
    QString text = {};
    Value constant = {};
    qsizetype position = 0;
};

/// The last token is the End. Throws an NSError for what is no token.
std::vector<FormatToken> scanFormat(const QString& format, const std::vector<Value>& arguments);

NSError formatError(const QString& format, qsizetype position, const QString& reason);

} // namespace Persistence
