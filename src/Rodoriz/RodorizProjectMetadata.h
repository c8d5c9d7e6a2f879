#pragma once

#include <Keel/Hash.h>

#include <QString>

namespace Rodoriz {

/// A project as the windows pass it around.
struct RodorizProjectMetadata {
    /// The string form of the project record's UUID.
    QString id;
    QString title;

    size_t hash() const { return Keel::hashOf(id, title); }
    bool operator==(const RodorizProjectMetadata&) const = default;
};

/// What is shown in place of an empty title.
inline const QString unnamedProjectTitle = QStringLiteral("Unnamed Project");

} // namespace Rodoriz

template <>
struct std::hash<Rodoriz::RodorizProjectMetadata> : Keel::MemberHash {};
