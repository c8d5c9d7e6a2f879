#include "KeySorter.h"

#include <QtEndian>

#include <span>

namespace Persistence {

namespace {

using Length = quint32;

constexpr size_t windowSize = sizeof(quint64);

} // namespace

std::string_view KeySorter::Entry::bytes() const
{
    return {record + sizeof(Length), qFromUnaligned<Length>(record)};
}

void KeySorter::Entry::moveWindow(size_t offset)
{
    char padded[windowSize] = {};
    if (const std::string_view all = bytes(); offset < all.size())
        all.copy(padded, windowSize, offset);
    window = qFromBigEndian<quint64>(padded);
}

void KeySorter::add(const ObjectKey& key, SortKey& sortKey)
{
    sortKey.append(key, SortKey::Direction::Ascending);
    const std::string& bytes = sortKey.bytes();
    auto* record = static_cast<char*>(_records.allocate(sizeof(Length) + bytes.size(), 1));
    qToUnaligned(Length(bytes.size()), record);
    bytes.copy(record + sizeof(Length), bytes.size());
    _entries.push_back({0, record});
}

std::vector<ObjectKey> KeySorter::sortedKeys()
{
    // Runs of entries whose sort keys are equal before the offset.
    std::vector<std::pair<std::span<Entry>, size_t>> runs{{_entries, 0}};
    while (!runs.empty()) {
        const auto [run, offset] = runs.back();
        runs.pop_back();
        for (Entry& entry : run)
            entry.moveWindow(offset);
        if (!std::ranges::is_sorted(run, {}, &Entry::window))
            std::ranges::sort(run, {}, &Entry::window);

        for (auto first = run.begin(); first != run.end();) {
            const auto last = std::find_if(first, run.end(), [&](const Entry& e) { return e.window != first->window; });
            if (last - first > 1 && offset + windowSize < first->bytes().size())
                runs.emplace_back(std::span(first, last), offset + windowSize);
            first = last;
        }
    }

    std::vector<ObjectKey> keys;
    keys.reserve(_entries.size());
    for (const Entry& entry : _entries)
        keys.push_back(SortKey::trailingObject(entry.bytes()));
    return keys;
}

} // namespace Persistence
