#pragma once

// Between Qt's types and ICU's. Only for Keel's own source files: nothing else links ICU through Keel.

#include <QString>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace Keel {

inline QString toQString(const icu::UnicodeString& text)
{
    return QStringView(text.getBuffer(), text.length()).toString();
}

inline icu::UnicodeString toUnicodeString(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.constData()), int(text.size())};
}

inline icu::Locale toLocale(const QString& identifier)
{
    const icu::Locale locale(qPrintable(identifier));
    return locale.isBogus() ? icu::Locale::getUS() : locale;
}

} // namespace Keel
