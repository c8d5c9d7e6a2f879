/*
 * Turns a symbol's table entry into its name or into an icon from the compiled resources; a symbol
 * without an entry gives an empty result.
 */
#include "Symbol.h"

#include "SvgIcon.h"

namespace Loom {
namespace {

QString toString(std::string_view text)
{
    return QString::fromLatin1(text.data(), text.size());
}

} // namespace

QString Symbol::name() const
{
    return _entry ? toString(_entry->name) : QString();
}

QIcon Symbol::icon(std::optional<Color> tint) const
{
    if (!_entry)
        return {};
    return svgIcon(":/Loom/symbols/" + toString(_entry->bootstrapIcon) + ".svg", tint.value_or(Colors::label()));
}

} // namespace Loom
