/*
 * Runs orvel on a private Xvfb display and drives it with xdotool commands. The constructor brings
 * up the server and fills the environment that start() hands to later processes. launch() comes
 * first, then focusWindow(), which stores the window id that click() and windowGeometry() pass on.
 * Failed steps leave through require() as Keel::ExceptionError.
 */
#include "Desktop.h"

#include <Keel/ExceptionError.h>
#include <support/base/Environment.h>

#include <QCoreApplication>

#include <sys/prctl.h>

#include <csignal>

namespace Testing {

namespace {

constexpr int patience = 60'000;

void require(bool condition, const QString& message)
{
    if (!condition)
        throw Keel::ExceptionError(message);
}

} // namespace

QString orvelPath()
{
    return QCoreApplication::applicationDirPath() + "/orvel";
}

Desktop::Desktop()
    : _environment(QProcessEnvironment::systemEnvironment())
{
    // The server takes a free display, and writes its number once it is ready.
    start(_server, "Xvfb", {"-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp", "-noreset"});
    // A whole line is awaited, so a half-written number is not taken for the display. An output of
    // "7" and a newline becomes ":7" below.
    require(eventually([&] { return _server.canReadLine(); }), "Xvfb did not start");

    _environment.insert("DISPLAY", ':' + _server.readLine().trimmed());
    _environment.insert("QT_QPA_PLATFORM", "xcb");
    _environment.insert("XDG_CONFIG_HOME", _home.path("config"));
    _environment.insert("XDG_DATA_HOME", _home.path("data"));
    _environment.insert("XDG_RUNTIME_DIR", _home.path());
    _environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // Values inherited from the developer's session would change the scale, and with it the pixels
    // that clicks aim at. A test can still set them afterwards with setVariable().
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_IM_MODULE"})
        _environment.remove(name);
    _program.setProcessChannelMode(QProcess::ForwardedChannels);
}

Desktop::~Desktop()
{
    // The program goes first, as it is a client of the server. For a process that is not running,
    // both calls return at once.
    for (QProcess* process : {&_program, &_server}) {
        process->terminate();
        process->waitForFinished(patience);
    }
}

void Desktop::start(QProcess& process, const QString& program, const QStringList& arguments) const
{
    process.setProcessEnvironment(_environment);
    // Runs in the child before the program is loaded. The kernel then sends SIGTERM when the
    // starting thread ends, so an aborted test run leaves no server behind.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(program, arguments);
    require(process.waitForStarted(patience), program + ": " + process.errorString());
}

QString Desktop::xdotool(const QStringList& arguments) const
{
    QProcess process;
    start(process, "xdotool", arguments);
    require(process.waitForFinished(patience), "xdotool hangs: " + arguments.join(' '));
    return process.readAllStandardOutput().trimmed();
}

void Desktop::launch(const QStringList& arguments)
{
    start(_program, orvelPath(), arguments);
}

int Desktop::exitCode()
{
    // eventually() turns the event loop, through which QProcess learns that its child has ended.
    require(eventually([&] { return _program.state() == QProcess::NotRunning; }), "orvel does not end");
    require(_program.exitStatus() == QProcess::NormalExit, "orvel crashed");
    return _program.exitCode();
}

void Desktop::focusWindow(const QString& titlePattern)
{
    const auto findWindow = [&] {
        // Checked on every round, so a program that ends early fails at once instead of after the
        // full wait.
        require(_program.state() == QProcess::Running, "orvel has ended");
        // An empty answer means that no window matches yet, and the search is repeated.
        _window = xdotool({"search", "--onlyvisible", "--limit", "1", "--name", titlePattern});
        return !_window.isEmpty();
    };
    require(eventually(findWindow), "no window is titled " + titlePattern);
    xdotool({"windowfocus", "--sync", _window});
}

void Desktop::click(const QPoint& point)
{
    xdotool({"mousemove", "--window", _window, QString::number(point.x()), QString::number(point.y()), "click", "1"});
}

QRect Desktop::windowGeometry() const
{
    // Lines such as "X=80".
    QMap<QString, int> values;
    // A line without "=" splits into one part, which is then both front and back, so neither call
    // runs out of range.
    for (const QString& line : xdotool({"getwindowgeometry", "--shell", _window}).split('\n')) {
        const QStringList pair = line.split('=');
        values[pair.front()] = pair.back().toInt();
    }
    return {values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
}

void Desktop::press(const QString& keys)
{
    xdotool(QStringList("key") + keys.split(' '));
}

void Desktop::type(const QString& text)
{
    xdotool({"type", text});
}

} // namespace Testing
