/*
 * Converts between typed words and bools. objectValue() does the matching, and parse() turns its
 * answer into a bool, nothing or an exception.
 */
#include "BoolFormatter.h"

#include "ExceptionError.h"

namespace Keel {

std::shared_ptr<const BoolFormatter> BoolFormatter::defaultFormatter()
{
    static const auto formatter = std::make_shared<const BoolFormatter>();
    return formatter;
}

std::optional<bool> BoolFormatter::parse(const QString& text) const
{
    // Three outcomes: " Yes " gives true, blank text gives an invalid QVariant and so nothing if
    // _allowsNil is set, and "maybe" throws.
    const auto value = objectValue(text);
    if (!value)
        throw ExceptionError(QString("“%1” is neither true nor false.").arg(text));
    return value->isValid() ? std::optional(value->toBool()) : std::nullopt;
}

std::optional<QString> BoolFormatter::string(const QVariant& value) const
{
    // Checks the exact type, so an integer 1 gets no text.
    if (value.typeId() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool() ? "true" : "false";
}

std::optional<QVariant> BoolFormatter::objectValue(const QString& text) const
{
    const QString word = text.trimmed().toLower();
    if (word == u"true" || word == u"yes" || word == u"1")
        return QVariant(true);
    if (word == u"false" || word == u"no" || word == u"0")
        return QVariant(false);
    if (word.isEmpty() && _allowsNil)
        return QVariant();
    return std::nullopt;
}

} // namespace Keel
