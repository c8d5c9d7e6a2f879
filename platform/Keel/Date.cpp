/*
 * Shifts a double of seconds by one fixed offset between the epochs of 2001 and 1970, and uses
 * whole milliseconds only towards and from QDateTime.
 */
#include "Date.h"

#include <cmath>

namespace Keel {

namespace {
constexpr double referenceDateSince1970 = 978'307'200;
// Below the 9.2e18 or so that a qint64 holds, so that llround() cannot overflow.
constexpr double largestMilliseconds = 1e18;
} // namespace

Date Date::now()
{
    return fromDateTime(QDateTime::currentDateTimeUtc());
}

Date Date::fromDateTime(const QDateTime& dateTime)
{
    return fromTimeIntervalSince1970(static_cast<double>(dateTime.toMSecsSinceEpoch()) / 1000);
}

Date Date::fromTimeIntervalSince1970(double seconds)
{
    return {seconds - referenceDateSince1970};
}

double Date::timeIntervalSince1970() const
{
    return timeIntervalSinceReferenceDate + referenceDateSince1970;
}

QDateTime Date::toDateTime() const
{
    const double milliseconds = timeIntervalSince1970() * 1000;
    // NaN needs its own test, as it compares false with the limit.
    if (std::isnan(milliseconds) || std::abs(milliseconds) > largestMilliseconds)
        return {};
    return QDateTime::fromMSecsSinceEpoch(std::llround(milliseconds));
}

} // namespace Keel
