#pragma once

#include <Keel/DateStyle.h>

#include <QByteArray>
#include <QUrl>

#include <optional>

namespace OrvSettings {

/// The user's preferences. A value made without arguments holds the defaults.
struct Preferences {
    struct General {
        bool determineUniquenessConstraintViolationsAutomatically = true;

        bool operator==(const General&) const = default;
    };

    struct Formatting {
        /// The numbers are those of the stored form.
        enum class DateTimeStyle : int { None = 0, Short = 1, Medium = 2, Long = 3, Full = 4 };

        /// As stored, even when the window would not offer it.
        qint64 maximumFractionDigits = 2;
        DateTimeStyle timeStyle = DateTimeStyle::Medium;
        DateTimeStyle dateStyle = DateTimeStyle::Medium;

        bool operator==(const Formatting&) const = default;
    };

    struct Integration {
        static const QUrl& defaultXcrunUrl();

        /// The command runner that the user chose.
        std::optional<QUrl> xcrunUrl;

        bool operator==(const Integration&) const = default;
    };

    struct Updates {
        enum class Interval { Hourly, Daily, Weekly };

        Interval interval = Interval::Daily;

        bool operator==(const Updates&) const = default;
    };

    General general;
    Formatting formatting;
    std::optional<Integration> integration = Integration{std::nullopt};
    std::optional<Updates> updates = Updates{Updates::Interval::Daily};

    /// Reads the JSON form. Nothing on any error: no group falls back to its default.
    static std::optional<Preferences> fromData(const QByteArray& data);
    QByteArray toData() const;

    bool operator==(const Preferences&) const = default;
};

std::optional<Preferences::Formatting::DateTimeStyle> dateTimeStyleFromRawValue(qint64 rawValue);
Keel::DateStyle asDateFormatterStyle(Preferences::Formatting::DateTimeStyle style);

std::optional<Preferences::Updates::Interval> intervalFromRawValue(const QString& rawValue);
QString rawValue(Preferences::Updates::Interval interval);

} // namespace OrvSettings
