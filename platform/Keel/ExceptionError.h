#pragma once

#include <QString>

#include <stdexcept>

namespace Keel {

/// An error that carries a message. The base of everything the project throws.
class ExceptionError : public std::runtime_error {
public:
    explicit ExceptionError(const QString& message)
        : std::runtime_error(message.toStdString())
    {}

    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace Keel
