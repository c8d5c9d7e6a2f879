/*
 * Checks that preferences survive being written as JSON and read back, and that reading is strict:
 * one bad member makes the whole result nullopt. The helpers put JSON together from text
 * fragments, so a test can place malformed values where it wants them.
 */
#include <OrvSettings/Preferences.h>

#include <gmock/gmock.h>

using OrvSettings::Preferences;

namespace {

const QByteArray general = R"("general": {"determineUniquenessConstraintViolationsAutomatically": false})";

// The arguments are raw JSON, so "2.5" gives a number and a quoted "2" a string; left out, they
// give a valid group.
QByteArray formatting(const QByteArray& digits = "2", const QByteArray& time = "2", const QByteArray& date = "2")
{
    return R"("formatting": {"maximumFractionDigits": )" + digits + R"(, "timeStyle": )" + time + R"(, "dateStyle": )"
           + date + "}";
}

QByteArray json(const QByteArrayList& members)
{
    return "{" + members.join(",") + "}";
}

} // namespace

TEST(Preferences, SurviveTheirStoredFormWithAllBitsAndAbsentGroups)
{
    using enum Preferences::Formatting::DateTimeStyle;
    // The largest qint64 less one, 9223372036854775806, would be rounded if it passed through a
    // double. The path has a space and a "#", which would start a fragment if it were not encoded.
    const std::vector<Preferences> cases = {
        {},
        {.integration = std::nullopt, .updates = std::nullopt},
        {{false},
         {std::numeric_limits<qint64>::max() - 1, None, Full},
         {{QUrl::fromLocalFile("/opt/my tools/#1/xcrun")}},
         {{Preferences::Updates::Interval::Weekly}}},
    };
    for (const auto& preferences : cases)
        EXPECT_EQ(Preferences::fromData(preferences.toData()), preferences) << preferences.toData().toStdString();
}

TEST(Preferences, NullGroupsAreAbsentAndUnknownKeysIgnored)
{
    EXPECT_EQ(Preferences::fromData(json({general, formatting("12"), R"("updates": null, "other": 1)"})),
              (Preferences{{false}, {12}, std::nullopt, std::nullopt}));
    // A null URL still leaves an integration group, which differs from having no group.
    EXPECT_EQ(Preferences::fromData(json({general, formatting(), R"("integration": {"xcrunUrl": null})"})),
              (Preferences{{false}, {}, Preferences::Integration(), std::nullopt}));
}

TEST(Preferences, AnyErrorGivesNothingAtAll)
{
    // 9223372036854775808 is one more than a qint64 holds. 4294967298 is 2 to the power of 32 plus
    // 2, so cutting it to 32 bits would leave 2, a valid style; the range must be checked before
    // narrowing. An empty updates group fails too, although leaving the group out is allowed.
    const QByteArrayList cases = {
        "",
        "[]",
        json({general}),
        json({formatting(), R"("general": null)"}),
        json({formatting(), R"("general": {"determineUniquenessConstraintViolationsAutomatically": 1})"}),
        json({general, formatting("2.5")}),
        json({general, formatting("9223372036854775808")}),
        json({general, formatting(R"("2")")}),
        json({general, formatting("2", "5")}),
        json({general, formatting("2", "2", "-1")}),
        json({general, formatting("2", "4294967298")}),
        json({general, formatting(), R"("updates": {})"}),
        json({general, formatting(), R"("updates": {"interval": "Daily"})"}),
        json({general, formatting(), R"("integration": 1)"}),
        json({general, formatting(), R"("integration": {"xcrunUrl": 1})"}),
        json({general, formatting(), R"("integration": {"xcrunUrl": "http://[bad"})"}),
    };
    for (const auto& data : cases)
        EXPECT_EQ(Preferences::fromData(data), std::nullopt) << data.toStdString();
}
