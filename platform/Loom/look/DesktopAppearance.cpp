/*
 * Finds out whether the desktop asks for a dark or a light look. A GTK_THEME that ends in "dark"
 * decides at once; otherwise the settings portal is asked over the session bus, and a failed call
 * or another answer gives nullopt.
 */
#include "DesktopAppearance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace Loom {
namespace {

constexpr int portalTimeoutInMilliseconds = 200;
constexpr int portalPrefersDark = 1;
constexpr int portalPrefersLight = 2;

std::optional<Appearance> portalAppearance()
{
    // Without an address, connecting would start a bus.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return std::nullopt;
    auto call = QDBusMessage::createMethodCall("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                                               "org.freedesktop.portal.Settings", "Read");
    call << "org.freedesktop.appearance"
         << "color-scheme";
    // Blocks the caller, for 200 milliseconds at most.
    const auto reply = QDBusConnection::sessionBus().call(call, QDBus::Block, portalTimeoutInMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return std::nullopt;

    // The value can come wrapped in more than one variant. An empty reply gives an invalid
    // QVariant, which toInt() turns into 0, so no preference.
    QVariant scheme = reply.arguments().value(0);
    while (scheme.metaType() == QMetaType::fromType<QDBusVariant>())
        scheme = scheme.value<QDBusVariant>().variant();
    if (scheme.toInt() == portalPrefersDark)
        return Appearance::Dark;
    if (scheme.toInt() == portalPrefersLight)
        return Appearance::Light;
    return std::nullopt;
}

} // namespace

std::optional<Appearance> desktopAppearance()
{
    if (qEnvironmentVariable("GTK_THEME").endsWith("dark", Qt::CaseInsensitive))
        return Appearance::Dark;
    return portalAppearance();
}

} // namespace Loom
