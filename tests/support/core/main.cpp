/*
 * Runs the tests under a QCoreApplication, after GoogleMock has taken its flags from the
 * arguments.
 */
#include <support/base/Environment.h>

#include <QCoreApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    Testing::fixEnvironment();
    testing::InitGoogleMock(&argc, argv);
    const QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
