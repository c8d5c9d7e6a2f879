/*
 * Brings texts into a form in which ignored differences are gone. The order of steps matters:
 * decomposing splits É into E and an accent, folding gives e and the accent, and only then can the
 * accent be dropped as a character of its own. Composing at the end joins the marks that were
 * kept.
 */
#include "TextFolding.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

namespace Persistence {

namespace {

const char16_t* unitsOf(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.constData());
}

icu::UnicodeString normalized(const icu::UnicodeString& text, const icu::Normalizer2* (*form)(UErrorCode&))
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = form(status);
    return normalizer ? normalizer->normalize(text, status) : text;
}

/// Other marks, such as the vowel signs of Indic scripts, are letters to their readers and stay.
icu::UnicodeString withoutDiacritics(const icu::UnicodeString& decomposed)
{
    icu::UnicodeString result;
    for (int index = 0; index < decomposed.length();) {
        const UChar32 character = decomposed.char32At(index);
        if (u_charType(character) != U_NON_SPACING_MARK || !u_hasBinaryProperty(character, UCHAR_DIACRITIC))
            result.append(character);
        // Characters outside the BMP take two units.
        index += U16_LENGTH(character);
    }
    return result;
}

} // namespace

QString folded(const QString& text, NSComparisonPredicate::Options options)
{
    if (options == NSComparisonPredicate::Options())
        return text;

    // This only points into text, which outlives it here; false says that no terminating zero is
    // promised.
    const icu::UnicodeString original(false, unitsOf(text), int(text.size()));
    icu::UnicodeString result = normalized(original, icu::Normalizer2::getNFDInstance);
    if (options.caseInsensitive)
        result.foldCase();
    if (options.diacriticInsensitive)
        result = withoutDiacritics(result);
    result = normalized(result, icu::Normalizer2::getNFCInstance);
    return QStringView(result.getBuffer(), result.length()).toString();
}

} // namespace Persistence
