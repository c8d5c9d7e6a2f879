/*
 * Names keys for messages and sorts lists of them. sortUnique() first tries DenseKeys, which sets
 * a bit for each key and reads the bits back in order, and falls back to a comparison sort when
 * the keys are mixed, new or too scattered.
 */
#include "ObjectKey.h"

#include <Persistence/model/NSManagedObjectModel.h>

namespace Persistence {

QString describe(const ObjectKey& key, const NSManagedObjectModel& model)
{
    const QString& entity = model.entities()[key.entity]->name();
    return key.isTemporary ? "New " + entity : entity + "/p" + QString::number(key.key);
}

std::optional<DenseKeys> DenseKeys::of(const std::vector<ObjectKey>& keys)
{
    if (keys.empty())
        return std::nullopt;
    const int entity = keys.front().entity;
    qint64 lowest = keys.front().key;
    qint64 highest = lowest;
    for (const ObjectKey& key : keys) {
        if (key.isTemporary || key.entity != entity)
            return std::nullopt;
        lowest = std::min(lowest, key.key);
        highest = std::max(highest, key.key);
    }
    // Unsigned, since the keys of a file may lie at both ends of the range.
    const quint64 span = quint64(highest) - quint64(lowest);
    // Keys 10 and 130 pass, as 120 / 64 is 1 and below 2, and take 121 bits. Keys 10 and 500 do
    // not, as 490 / 64 is 7.
    if (span / 64 >= keys.size())
        return std::nullopt;

    DenseKeys dense;
    dense._entity = entity;
    dense._lowest = lowest;
    dense._bits.resize(span + 1);
    for (const ObjectKey& key : keys)
        dense._bits[quint64(key.key) - quint64(lowest)] = true;
    return dense;
}

std::vector<ObjectKey> DenseKeys::sorted() const
{
    std::vector<ObjectKey> keys;
    for (size_t offset = 0; offset < _bits.size(); ++offset) {
        if (_bits[offset])
            keys.push_back({qint64(quint64(_lowest) + offset), _entity, false});
    }
    return keys;
}

void sortUnique(std::vector<ObjectKey>& keys)
{
    if (const auto dense = DenseKeys::of(keys)) {
        keys = dense->sorted();
        return;
    }
    // unique() drops only equal neighbours, so the sort has to come first.
    std::ranges::sort(keys);
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

} // namespace Persistence
