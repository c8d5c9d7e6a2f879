#pragma once

#include <Persistence/values/Forward.h>

#include <QString>

#include <optional>
#include <tuple>
#include <vector>

namespace Persistence {

/// The compact form of an object ID, which means something only together with a model and a store.
struct ObjectKey {
    qint64 key = 0;
    /// The index of the object's own entity in the model.
    int entity = 0;
    bool isTemporary = false;

    bool operator==(const ObjectKey&) const = default;
    /// Saved objects by key, then inserted ones in the order of their insertion.
    std::strong_ordering operator<=>(const ObjectKey& other) const
    {
        return std::tie(isTemporary, key, entity) <=> std::tie(other.isTemporary, other.key, other.entity);
    }

    size_t hash() const { return size_t(key) + size_t(entity * 2 + isTemporary) * 0x9e3779b97f4a7c15; }
};

/// How messages name an object.
QString describe(const ObjectKey& key, const NSManagedObjectModel& model);

/// Saved keys of one entity, as one bit for each key from the lowest to the highest: for a million keys that lie
/// close together, as those of a table do, that is a table that fits the processor's cache.
class DenseKeys {
public:
    /// Nothing if the keys are of more than one entity, or new, or more than 64 keys apart on average.
    static std::optional<DenseKeys> of(const std::vector<ObjectKey>& keys);

    bool contains(const ObjectKey& key) const
    {
        const quint64 offset = quint64(key.key) - quint64(_lowest);
        return !key.isTemporary && key.entity == _entity && offset < _bits.size() && _bits[offset];
    }
    /// In their order, each once.
    std::vector<ObjectKey> sorted() const;

private:
    int _entity = 0;
    qint64 _lowest = 0;
    std::vector<bool> _bits;
};

/// Puts the keys in their order, each once.
void sortUnique(std::vector<ObjectKey>& keys);

/// One property or relationship end of one object.
template <typename Part>
using ObjectPart = std::pair<ObjectKey, const Part*>;

struct ObjectPartHash {
    template <typename Part>
    size_t operator()(const ObjectPart<Part>& part) const
    {
        return part.first.hash() + std::hash<const Part*>()(part.second) * 31;
    }
};

} // namespace Persistence

template <>
struct std::hash<Persistence::ObjectKey> {
    size_t operator()(const Persistence::ObjectKey& key) const noexcept { return key.hash(); }
};
