#pragma once

#include <support/base/TemporaryFolder.h>

#include <QPoint>
#include <QProcess>
#include <QRect>

namespace Testing {

/// A screen of its own, empty configuration and data folders, and the real orvel running there.
/// Keys and clicks reach it through the X server, as a user's do. Whatever fails throws, which fails the test.
class Desktop {
public:
    Desktop();
    ~Desktop();

    /// Holds the folders "config" and "data".
    const TemporaryFolder& home() const { return _home; }

    /// For the launches that follow, such as QT_SCALE_FACTOR.
    void setVariable(const QString& name, const QString& value) { _environment.insert(name, value); }
    void launch(const QStringList& arguments = {});
    /// Waits for the program to end.
    int exitCode();

    /// Waits for a shown window whose title matches the pattern, and gives it the keyboard.
    void focusWindow(const QString& titlePattern);
    /// In the window that was focused last.
    void click(const QPoint& point);
    /// Of the window that was focused last, in the screen's pixels. The screen is 1600 × 1000.
    QRect windowGeometry() const;
    /// Such as "ctrl+s", several of them apart by spaces.
    void press(const QString& keys);
    void type(const QString& text);

private:
    void start(QProcess& process, const QString& program, const QStringList& arguments) const;
    QString xdotool(const QStringList& arguments) const;

    TemporaryFolder _home;
    QProcessEnvironment _environment;
    QProcess _server;
    QProcess _program;
    QString _window;
};

QString orvelPath();

} // namespace Testing
