#pragma once

#include <QDateTime>
#include <QMetaType>

#include <compare>

namespace Keel {

/// A point in time, as stores keep it. QDateTime would cut it to milliseconds.
struct Date {
    /// Seconds since 2001-01-01 00:00 UTC.
    double timeIntervalSinceReferenceDate = 0;

    static Date now();
    static Date fromDateTime(const QDateTime& dateTime);
    static Date fromTimeIntervalSince1970(double seconds);

    double timeIntervalSince1970() const;
    /// In local time; invalid for a date that QDateTime cannot hold.
    QDateTime toDateTime() const;

    friend auto operator<=>(const Date&, const Date&) = default;
};

} // namespace Keel

Q_DECLARE_METATYPE(Keel::Date)
