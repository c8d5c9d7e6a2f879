#include "KeySorter.h"

#include <QtEndian>

#include <sys/mman.h>

#include <array>
#include <bit>
#include <cstring>
#include <numeric>

namespace Persistence {

namespace {

using Length = quint32;

constexpr size_t windowSize = sizeof(quint64);
constexpr size_t firstBlockSize = 1 << 16;
constexpr size_t largestBlockSize = 1 << 24;
constexpr size_t shortestRadixRun = 64;
constexpr size_t hugePageSize = 1 << 21;
/// Sorted entries point all over the blocks, so their records are asked for this many entries early.
constexpr size_t lookahead = 16;

/// A large sort spends much of its time on page faults and address translation, which huge pages all but remove.
void adviseHugePages(void* start, size_t size)
{
    if (std::align(hugePageSize, hugePageSize, start, size))
        madvise(start, size - size % hugePageSize, MADV_HUGEPAGE);
}

template <typename Container>
void reserveInHugePages(Container& container, size_t count)
{
    container.reserve(count);
    adviseHugePages(container.data(), count * sizeof(typename Container::value_type));
}

/// A radix sort in place, on the highest eight bits in which the windows differ.
template <typename Entry>
void sortByWindow(std::span<Entry> entries)
{
    // Most runs are short, and sorting them by insertion costs less than the calls of a general sort.
    if (entries.size() < shortestRadixRun) {
        for (size_t next = 1; next < entries.size(); ++next) {
            const Entry moved = entries[next];
            size_t place = next;
            for (; place > 0 && moved.window < entries[place - 1].window; --place)
                entries[place] = entries[place - 1];
            entries[place] = moved;
        }
        return;
    }
    quint64 differing = 0;
    for (const Entry& entry : entries)
        differing |= entry.window ^ entries.front().window;
    if (differing == 0)
        return;
    const int shift = std::max(0, int(std::bit_width(differing)) - 8);
    const auto bucketOf = [shift](const Entry& entry) { return quint8(entry.window >> shift); };

    std::array<size_t, 256> next{};
    std::array<size_t, 256> ends{};
    for (const Entry& entry : entries)
        ++ends[bucketOf(entry)];
    std::exclusive_scan(ends.begin(), ends.end(), next.begin(), size_t(0));
    std::inclusive_scan(ends.begin(), ends.end(), ends.begin());

    size_t start = 0;
    for (size_t bucket = 0; bucket < ends.size(); start = ends[bucket++]) {
        // Each swap puts one entry in its place. Going on rather than following it keeps the swaps independent.
        while (next[bucket] < ends[bucket]) {
            for (size_t index = next[bucket]; index < ends[bucket]; ++index)
                std::swap(entries[index], entries[next[bucketOf(entries[index])]++]);
        }
        if (ends[bucket] - start > 1)
            sortByWindow(entries.subspan(start, ends[bucket] - start));
    }
}

} // namespace

std::string_view KeySorter::Entry::bytes() const
{
    return {record + sizeof(Length), qFromUnaligned<Length>(record)};
}

void KeySorter::Entry::moveWindow(size_t offset)
{
    const std::string_view all = bytes();
    if (offset + windowSize <= all.size()) {
        window = qFromBigEndian<quint64>(all.data() + offset);
        return;
    }
    char padded[windowSize] = {};
    all.substr(std::min(offset, all.size())).copy(padded, windowSize);
    window = qFromBigEndian<quint64>(padded);
}

void KeySorter::add(const ObjectKey& key, const SortKey& sortKey)
{
    // Each record is the sort key with the object appended, as SortKey would append it, written in one go.
    const std::string& bytes = sortKey.bytes();
    const SortKey::ObjectBytes object = SortKey::objectBytes(key);
    if (_count++ == 0)
        _sharedStart = bytes;
    _sharedStart.erase(std::ranges::mismatch(_sharedStart, bytes).in1, _sharedStart.end());

    const auto length = Length(bytes.size() + object.size());
    const size_t recordSize = sizeof(length) + length;
    if (_blocks.empty() || _blocks.back().size + recordSize > _blocks.back().capacity) {
        const size_t size = _blocks.empty() ? firstBlockSize : std::min(4 * _blocks.back().capacity, largestBlockSize);
        Block& block = _blocks.emplace_back();
        block.capacity = std::max(size, recordSize);
        block.bytes = std::make_unique_for_overwrite<char[]>(block.capacity);
        adviseHugePages(block.bytes.get(), block.capacity);
    }
    Block& block = _blocks.back();
    char* record = block.bytes.get() + block.size;
    qToUnaligned(length, record);
    bytes.copy(record + sizeof(length), bytes.size());
    std::memcpy(record + sizeof(length) + bytes.size(), object.data(), object.size());
    block.size += recordSize;
}

std::vector<ObjectKey> KeySorter::sortedKeys() const
{
    std::vector<Entry> entries = makeEntries();
    // Runs of entries whose sort keys are equal before the offset. Their windows are moved there only once the run is
    // taken, so that its records are still at hand when its own runs are looked at.
    std::vector<std::pair<std::span<Entry>, size_t>> runs{{entries, _sharedStart.size()}};
    while (!runs.empty()) {
        const auto [run, offset] = runs.back();
        runs.pop_back();
        if (offset != _sharedStart.size())
            moveWindows(run, offset);
        if (!std::ranges::is_sorted(run, {}, &Entry::window))
            sortByWindow(run);

        for (auto first = run.begin(); first != run.end();) {
            const auto last = std::find_if(first, run.end(), [&](const Entry& e) { return e.window != first->window; });
            if (last - first > 1 && offset + windowSize < first->bytes().size())
                runs.emplace_back(std::span(first, last), offset + windowSize);
            first = last;
        }
    }

    std::vector<ObjectKey> keys;
    reserveInHugePages(keys, entries.size());
    for (size_t index = 0; index < entries.size(); ++index) {
        if (index + 2 * lookahead < entries.size()) {
            __builtin_prefetch(entries[index + 2 * lookahead].record);
            __builtin_prefetch(&entries[index + lookahead].bytes().back());
        }
        keys.push_back(SortKey::trailingObject(entries[index].bytes()));
    }
    return keys;
}

std::vector<KeySorter::Entry> KeySorter::makeEntries() const
{
    std::vector<Entry> entries;
    reserveInHugePages(entries, _count);
    for (const Block& block : _blocks) {
        for (size_t start = 0; start < block.size; start += sizeof(Length) + entries.back().bytes().size()) {
            entries.push_back({0, block.bytes.get() + start});
            entries.back().moveWindow(_sharedStart.size());
        }
    }
    return entries;
}

void KeySorter::moveWindows(std::span<Entry> entries, size_t offset)
{
    for (size_t index = 0; index < entries.size(); ++index) {
        if (index + lookahead < entries.size())
            __builtin_prefetch(entries[index + lookahead].record);
        entries[index].moveWindow(offset);
    }
}

} // namespace Persistence
