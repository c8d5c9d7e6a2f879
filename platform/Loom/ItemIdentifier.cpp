/*
 * Builds raw values by escaping single components and joining them with slashes; fromRawValue()
 * and appending() take text that is already escaped and must not escape it again.
 */
#include "ItemIdentifier.h"

namespace Loom {

// The percent sign goes first, or the one in "%2F" would be escaped too. "a/b%" becomes
// "a%2Fb%25".
ItemIdentifier::ItemIdentifier(const QString& component)
    : _rawValue(QString(component).replace(u'%', "%25").replace(u'/', "%2F"))
{}

ItemIdentifier::ItemIdentifier(const char* component)
    : ItemIdentifier(QString::fromUtf8(component))
{}

ItemIdentifier ItemIdentifier::fromComponents(const QStringList& components)
{
    QStringList escaped;
    for (const QString& component : components)
        escaped << ItemIdentifier(component).rawValue();
    return fromRawValue(escaped.join(u'/'));
}

ItemIdentifier ItemIdentifier::fromRawValue(QString rawValue)
{
    ItemIdentifier identifier;
    identifier._rawValue = std::move(rawValue);
    return identifier;
}

ItemIdentifier ItemIdentifier::appending(const ItemIdentifier& other) const
{
    return fromRawValue(_rawValue + u'/' + other._rawValue);
}

} // namespace Loom
