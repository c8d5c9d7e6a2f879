#pragma once

#include <Persistence/store/SortKey.h>

#include <memory_resource>

namespace Persistence {

/// Puts objects in the order of their sort keys, and those with equal ones in the order of their IDs.
/// It takes about half the time of an ORDER BY, and sorts stored and unsaved objects alike.
class KeySorter {
public:
    /// Appends the object to its sort key.
    void add(const ObjectKey& key, SortKey& sortKey);
    std::vector<ObjectKey> sortedKeys();

private:
    struct Entry {
        /// The eight bytes that are being compared, so that comparing rarely leaves the array.
        quint64 window;
        /// The length of the sort key, then its bytes.
        const char* record;

        std::string_view bytes() const;
        void moveWindow(size_t offset);
    };

    std::pmr::monotonic_buffer_resource _records;
    std::vector<Entry> _entries;
};

} // namespace Persistence
