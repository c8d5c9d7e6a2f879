#pragma once

#include <Persistence/store/SortKey.h>

#include <memory>
#include <span>

namespace Persistence {

/// Puts objects in the order of their sort keys, and those with equal ones in the order of their IDs.
/// It is quicker than an ORDER BY, and sorts stored and unsaved objects alike.
class KeySorter {
public:
    void add(const ObjectKey& key, const SortKey& sortKey);
    std::vector<ObjectKey> sortedKeys() const;

private:
    struct Entry {
        /// The eight bytes that are being compared, so that comparing rarely leaves the array.
        quint64 window;
        const char* record;

        std::string_view bytes() const;
        void moveWindow(size_t offset);
    };

    /// Records, each the length of a sort key and its bytes. Blocks never grow: touching fresh memory is what costs.
    struct Block {
        std::unique_ptr<char[]> bytes;
        size_t size = 0;
        size_t capacity = 0;
    };

    std::vector<Entry> makeEntries() const;
    static void moveWindows(std::span<Entry> entries, size_t offset);

    std::vector<Block> _blocks;
    size_t _count = 0;
    /// What all sort keys start with.
    std::string _sharedStart;
};

} // namespace Persistence
