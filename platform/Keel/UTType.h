#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace Keel {

/// A content type: what kind of thing a file or folder is.
class UTType {
public:
    explicit UTType(QString identifier, const std::vector<UTType>& supertypes = {});

    /// A model source: a folder X.xcdatamodel.
    static const UTType& coreDataModel();
    /// A compiled model: a file X.mom.
    static const UTType& coreDataCompiledModel();
    /// Any other folder, and any other file.
    static const UTType& folder();
    static const UTType& data();

    const QString& identifier() const { return _identifier; }
    /// A type conforms to itself and to all that its supertypes conform to.
    bool conformsTo(const UTType& type) const;

    bool operator==(const UTType& other) const { return _identifier == other._identifier; }

private:
    QString _identifier;
    QStringList _inheritedIdentifiers;
};

} // namespace Keel
