#pragma once

#include <Keel/Hash.h>
#include <OrvSetup/FileSystem.h>

#include <optional>
#include <vector>

namespace Rodoriz {

/// A model at or below a location, in the two values by which a project record names it.
struct ModelFile {
    QUrl url;
    /// Nothing when the location is itself the model.
    std::optional<QString> relativePath;

    /// The compiled models and model sources at any depth, in the order of the listing. A compiled model is its own
    /// only candidate, and so is a source with none inside. Throws when the location cannot be read or listed.
    static std::vector<ModelFile> modelFiles(const std::optional<QUrl>& location, const OrvSetup::FileSystem& fs);

    /// Of the model itself.
    QUrl fileUrl() const;

    size_t hash() const { return Keel::hashOf(url.toString(), relativePath); }
    bool operator==(const ModelFile&) const = default;
};

} // namespace Rodoriz

template <>
struct std::hash<Rodoriz::ModelFile> : Keel::MemberHash {};
