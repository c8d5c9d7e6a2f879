/*
 * Checks that a project record survives the way to JSON and back, with unset fields left out and a
 * value of the wrong type refused.
 */
#include <Keel/ExceptionError.h>
#include <OrvWorkbench/Configuration.h>
#include <support/base/Environment.h>

#include <gmock/gmock.h>

using OrvWorkbench::Configuration;

TEST(ProjectRecord, LeavesAbsentValuesOutAndRefusesWrongTypes)
{
    // storeUrl stays unset here, and the blank in the path must come out as %20 in the
    // description.
    const Configuration record{.modelUrl = QUrl::fromLocalFile("/a b"), .relativeModelPath = "M.mom"};
    EXPECT_EQ(record.toJson().keys(), (QStringList{"modelUrl", "relativeModelPath"}));
    EXPECT_EQ(Configuration::fromJson(record.toJson()), record);
    EXPECT_EQ(record.description(), "Model: 'file:///a%20b' – Store: <none> - relative model: M.mom");

    EXPECT_EQ(Configuration::fromJson(QJsonObject()), Configuration::empty);
    EXPECT_THROW(Configuration::fromJson(QJsonObject{{"storeUrl", 1}}), Keel::ExceptionError);
}
