#pragma once

#include <QStringList>

namespace Loom {

/// The lasting name of a table, a column or a view: a list of components. Equal lists give equal raw values and
/// different lists different ones.
class ItemIdentifier {
public:
    ItemIdentifier() = default;
    /// Of one component.
    ItemIdentifier(const QString& component);
    ItemIdentifier(const char* component);
    static ItemIdentifier fromComponents(const QStringList& components);
    /// The inverse of rawValue().
    static ItemIdentifier fromRawValue(QString rawValue);

    ItemIdentifier appending(const ItemIdentifier& other) const;

    /// The components joined by slashes; a slash or a percent sign inside one is escaped.
    const QString& rawValue() const { return _rawValue; }

    bool operator==(const ItemIdentifier&) const = default;

private:
    QString _rawValue;
};

/// What the program's identifiers start with: `identifierPrefix + ".orv6"`.
inline const QString identifierPrefix = QStringLiteral("org.orvel");

} // namespace Loom
