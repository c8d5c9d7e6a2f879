/*
 * Turns the signed distance from a reference date to another date into a phrase in the user's date
 * locale. string() accepts a variant and supplies the present as reference, localizedString()
 * rejects invalid dates, distanceBetween() picks one unit and a whole count, and ICU words the
 * result. Negative counts lie in the past.
 */
#include "RelativeDateFormatter.h"

#include "Icu.h"
#include "UserLocale.h"

#include <unicode/reldatefmt.h>

namespace Keel {

namespace {

constexpr qint64 secondsPerMinute = 60;
constexpr qint64 secondsPerHour = 60 * secondsPerMinute;
constexpr qint64 secondsPerDay = 24 * secondsPerHour;

struct Distance {
    qint64 count;
    URelativeDateTimeUnit unit;
};

/// Days, months and years are counted on the calendar, so that "yesterday" and "last year" are true.
Distance distanceBetween(const QDateTime& from, const QDateTime& to)
{
    const qint64 seconds = from.secsTo(to);
    const qint64 days = from.daysTo(to);
    const qint64 years = to.date().year() - from.date().year();
    const qint64 months = years * 12 + to.date().month() - from.date().month();
    // Tests run from the smallest unit up, so each relies on the earlier ones having failed.
    // Division truncates toward zero: -5400 seconds gives -1 hour.
    if (std::abs(seconds) < secondsPerMinute)
        return {seconds, UDAT_REL_UNIT_SECOND};
    if (std::abs(seconds) < secondsPerHour)
        return {seconds / secondsPerMinute, UDAT_REL_UNIT_MINUTE};
    if (std::abs(seconds) < secondsPerDay)
        return {seconds / secondsPerHour, UDAT_REL_UNIT_HOUR};
    if (std::abs(days) < 7)
        return {days, UDAT_REL_UNIT_DAY};
    if (std::abs(days) < 31)
        return {days / 7, UDAT_REL_UNIT_WEEK};
    // Thirty-one days or more always cross a month boundary, so months is not 0 here. Years come
    // from the year numbers: November 2023 to January 2025 is 14 months and gives 2 years.
    return std::abs(months) < 12 ? Distance{months, UDAT_REL_UNIT_MONTH} : Distance{years, UDAT_REL_UNIT_YEAR};
}

} // namespace

std::optional<QString> RelativeDateFormatter::localizedString(Date date, Date reference) const
{
    const QDateTime from = reference.toDateTime();
    const QDateTime to = date.toDateTime();
    if (!from.isValid() || !to.isValid())
        return std::nullopt;

    const Distance distance = distanceBetween(from, to);
    UErrorCode status = U_ZERO_ERROR;
    const icu::RelativeDateTimeFormatter format(toLocale(userLocale(LocaleCategory::Dates)), nullptr, UDAT_STYLE_LONG,
                                                UDISPCTX_CAPITALIZATION_FOR_STANDALONE, status);
    icu::UnicodeString text;
    // ICU does nothing when status already holds a failure, so the single check below covers the
    // constructor too.
    format.format(double(distance.count), distance.unit, text, status);
    return U_SUCCESS(status) ? std::optional(toQString(text)) : std::nullopt;
}

std::optional<QString> RelativeDateFormatter::string(const QVariant& value) const
{
    if (value.metaType() != QMetaType::fromType<Date>())
        return std::nullopt;
    return localizedString(value.value<Date>(), Date::now());
}

std::optional<QVariant> RelativeDateFormatter::objectValue(const QString&) const
{
    return std::nullopt;
}

} // namespace Keel
