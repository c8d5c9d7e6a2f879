#include <Loom/Look.h>
#include <support/base/Environment.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

/// What a test has left to be destroyed later goes before the next one starts.
class EventLoopDrain : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { Testing::turnEventLoop(); }
};

QtMessageHandler defaultMessageHandler = nullptr;

/// The offscreen platform remarks on each thing that only a real window system does.
void dropPlatformRemarks(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith("This plugin does not support"))
        defaultMessageHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    Testing::fixEnvironment();
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("ORVEL_TEST_PLATFORM", "offscreen").toUtf8());
    defaultMessageHandler = qInstallMessageHandler(dropPlatformRemarks);
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new EventLoopDrain);

    // File dialogs remember their state in the user's settings.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);

    const QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Loom::installLook(Loom::Appearance::Light);
    return RUN_ALL_TESTS();
}
