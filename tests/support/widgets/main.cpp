#include <support/base/Environment.h>

#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    Testing::fixEnvironment();
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("ORVEL_TEST_PLATFORM", "offscreen").toUtf8());
    testing::InitGoogleMock(&argc, argv);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
