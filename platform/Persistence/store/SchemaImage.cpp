#include "SchemaImage.h"

#include <Persistence/values/NSError.h>

#include <sqlite3.h>

#include <cstring>

namespace Persistence {

namespace {

// The layout follows SQLite's description of its file format.
constexpr quint32 pageSize = 4096;
constexpr int fileHeaderSize = 100;
/// Each page of the pointer map describes this many pages after it.
constexpr quint32 mappedPages = pageSize / 5;
/// The page that holds the byte at 1 GiB is never used, since SQLite locks that byte.
constexpr quint32 lockPage = 0x40000000 / pageSize + 1;

constexpr char interiorTablePage = 0x05;
constexpr char leafIndexPage = 0x0a;
constexpr char leafTablePage = 0x0d;
constexpr int leafHeaderSize = 8;
constexpr int interiorHeaderSize = 12;
constexpr int cellPointerSize = 2;
constexpr int childPointerSize = 4;

/// What a page is, for the pointer map.
enum class MapEntry : char { Root = 1, FirstOverflow = 3, LaterOverflow = 4, Child = 5 };

// How much of a record a leaf of a table keeps in place, and how much each overflow page holds.
constexpr int maxLocal = pageSize - 35;
constexpr int minLocal = (pageSize - 12) * 32 / 255 - 23;
constexpr int overflowCapacity = pageSize - 4;

void put16(char* at, quint32 value)
{
    at[0] = char(value >> 8);
    at[1] = char(value);
}

void put32(char* at, quint32 value)
{
    for (int index = 0; index < 4; ++index)
        at[index] = char(value >> (24 - 8 * index));
}

/// The values here (sizes, row IDs) stay below 2⁵⁶, where a varint is seven bits a byte, the first byte first.
int varintLength(quint64 value)
{
    int length = 1;
    while (value >>= 7)
        ++length;
    return length;
}

void appendVarint(QByteArray& bytes, quint64 value)
{
    for (int shift = 7 * (varintLength(value) - 1); shift > 0; shift -= 7)
        bytes += char(0x80 | ((value >> shift) & 0x7f));
    bytes += char(value & 0x7f);
}

/// A column of a schema row, with its serial type.
struct Field {
    quint64 type;
    QByteArray body;
};

Field textField(const QString& text)
{
    const QByteArray body = text.toUtf8();
    return {13 + 2 * quint64(body.size()), body};
}

Field integerField(quint32 value)
{
    // The schema format of 4 stores 0 and 1 without a body.
    if (value <= 1)
        return {8 + quint64(value), {}};
    const int length = value <= 0x7f ? 1 : value <= 0x7fff ? 2 : value <= 0x7fffff ? 3 : 4;
    QByteArray body(4, '\0');
    put32(body.data(), value);
    return {quint64(length), body.right(length)};
}

QByteArray record(const SchemaObject& object, quint32 rootPage)
{
    const Field fields[] = {textField(object.type()), textField(object.name), textField(object.table),
                            integerField(rootPage), object.sql.isNull() ? Field{0, {}} : textField(object.sql)};
    int typesLength = 0;
    for (const Field& field : fields)
        typesLength += varintLength(field.type);
    int headerLength = typesLength + 1;
    while (typesLength + varintLength(headerLength) != headerLength)
        headerLength = typesLength + varintLength(headerLength);

    QByteArray bytes;
    appendVarint(bytes, headerLength);
    for (const Field& field : fields)
        appendVarint(bytes, field.type);
    for (const Field& field : fields)
        bytes += field.body;
    return bytes;
}

/// A cell of a leaf of the schema table: what stays in the page, and what goes to overflow pages.
struct Cell {
    qint64 key;
    QByteArray local;
    QByteArray overflow;

    int size() const { return int(local.size()) + (overflow.isEmpty() ? 0 : childPointerSize); }
};

Cell cellOf(qint64 key, const QByteArray& payload)
{
    Cell cell{key, {}, {}};
    appendVarint(cell.local, payload.size());
    appendVarint(cell.local, key);
    int localSize = int(payload.size());
    if (localSize > maxLocal) {
        const int surplus = minLocal + (localSize - minLocal) % overflowCapacity;
        localSize = surplus <= maxLocal ? surplus : minLocal;
        cell.overflow = payload.mid(localSize);
    }
    cell.local += payload.left(localSize);
    return cell;
}

/// A page of the schema table below its root, with the highest key in it or below it.
struct Child {
    quint32 page;
    qint64 key;
};

int interiorCellSize(const Child& child)
{
    return cellPointerSize + childPointerSize + varintLength(child.key);
}

bool isMapPage(quint32 page)
{
    return page >= 2 && (page - 2) % (mappedPages + 1) == 0;
}

class Image {
public:
    Image() { grow(pageSize); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image() { sqlite3_free(_bytes); }

    quint32 allocate()
    {
        const quint32 page = isMapPage(_pageCount + 1) ? _pageCount + 2 : _pageCount + 1;
        if (page >= lockPage)
            throw NSError(NSPersistentStoreOpenError, "No new store can be set up for a model this large.");
        grow(size_t(page) * pageSize);
        _pageCount = page;
        return page;
    }

    quint32 allocateEmptyRoot(char type)
    {
        const quint32 root = allocate();
        writeTreePage(root, type, {}, 0);
        map(root, MapEntry::Root, 0);
        return root;
    }

    void writeLeaf(quint32 page, const std::vector<Cell>& cells)
    {
        std::vector<QByteArray> placed;
        for (const Cell& cell : cells) {
            placed.push_back(cell.local);
            if (!cell.overflow.isEmpty()) {
                placed.back().append(childPointerSize, '\0');
                put32(placed.back().data() + cell.local.size(), writeOverflow(cell.overflow, page));
            }
        }
        writeTreePage(page, leafTablePage, placed, 0);
    }

    void writeInterior(quint32 page, const std::vector<Child>& children)
    {
        std::vector<QByteArray> cells;
        for (const Child& child : children) {
            map(child.page, MapEntry::Child, page);
            if (&child != &children.back()) {
                QByteArray cell(childPointerSize, '\0');
                put32(cell.data(), child.page);
                appendVarint(cell, child.key);
                cells.push_back(cell);
            }
        }
        writeTreePage(page, interiorTablePage, cells, children.back().page);
    }

    DatabaseImage finish(quint32 largestRoot)
    {
        char* header = _bytes;
        std::memcpy(header, "SQLite format 3", 16);
        put16(header + 16, pageSize);
        header[18] = 1; // written and read without a write-ahead log
        header[19] = 1;
        header[21] = 64; // the fractions of a page that a payload may fill, fixed by the format
        header[22] = 32;
        header[23] = 32;
        put32(header + 24, 1); // change counter
        put32(header + 28, _pageCount);
        put32(header + 40, 1); // schema cookie
        put32(header + 44, 4); // schema format
        put32(header + 52, largestRoot);
        put32(header + 56, 1); // UTF-8
        put32(header + 64, 1); // incremental vacuum
        put32(header + 92, 1); // the change counter that the page count is valid for
        put32(header + 96, quint32(sqlite3_libversion_number()));
        return {{reinterpret_cast<unsigned char*>(std::exchange(_bytes, nullptr)), sqlite3_free}, qint64(_size)};
    }

private:
    char* page(quint32 number) { return _bytes + size_t(number - 1) * pageSize; }

    /// In memory that SQLite can take over. A large block grows without being copied or touched again.
    void grow(size_t size)
    {
        if (size > _capacity) {
            const size_t capacity = std::max(size, 2 * _capacity);
            auto* grown = static_cast<char*>(sqlite3_realloc64(_bytes, capacity));
            if (!grown)
                throw std::bad_alloc();
            _bytes = grown;
            _capacity = capacity;
        }
        std::memset(_bytes + _size, 0, size - _size);
        _size = size;
    }

    void map(quint32 page, MapEntry entry, quint32 parent)
    {
        const quint32 mapPage = (page - 2) / (mappedPages + 1) * (mappedPages + 1) + 2;
        char* at = this->page(mapPage) + 5 * size_t(page - mapPage - 1);
        at[0] = char(entry);
        put32(at + 1, parent);
    }

    quint32 writeOverflow(const QByteArray& bytes, quint32 owner)
    {
        std::vector<quint32> pages;
        for (qsizetype offset = 0; offset < bytes.size(); offset += overflowCapacity)
            pages.push_back(allocate());
        for (size_t index = 0; index < pages.size(); ++index) {
            char* at = page(pages[index]);
            put32(at, index + 1 < pages.size() ? pages[index + 1] : 0);
            const QByteArray part = bytes.mid(qsizetype(index) * overflowCapacity, overflowCapacity);
            std::memcpy(at + 4, part.constData(), part.size());
            map(pages[index], index ? MapEntry::LaterOverflow : MapEntry::FirstOverflow,
                index ? pages[index - 1] : owner);
        }
        return pages.front();
    }

    /// Cells fill the page from its end, without gaps, as integrity checks expect.
    void writeTreePage(quint32 number, char type, const std::vector<QByteArray>& cells, quint32 rightChild)
    {
        char* start = page(number);
        char* header = start + (number == 1 ? fileHeaderSize : 0);
        const int headerSize = type == interiorTablePage ? interiorHeaderSize : leafHeaderSize;
        int content = pageSize;
        for (size_t index = 0; index < cells.size(); ++index) {
            content -= int(cells[index].size());
            std::memcpy(start + content, cells[index].constData(), cells[index].size());
            put16(header + headerSize + cellPointerSize * index, content);
        }
        header[0] = type;
        put16(header + 3, quint32(cells.size()));
        put16(header + 5, content);
        if (type == interiorTablePage)
            put32(header + 8, rightChild);
    }

    char* _bytes = nullptr;
    size_t _size = 0;
    size_t _capacity = 0;
    quint32 _pageCount = 1;
};

int leafSpace(const std::vector<Cell>& cells)
{
    int space = leafHeaderSize;
    for (const Cell& cell : cells)
        space += cellPointerSize + cell.size();
    return space;
}

int interiorSpace(const std::vector<Child>& children)
{
    int space = interiorHeaderSize;
    for (size_t index = 0; index + 1 < children.size(); ++index)
        space += interiorCellSize(children[index]);
    return space;
}

/// Fills each leaf in turn. An interior page needs two children, so cells that would fill one leaf fill two.
std::vector<Child> writeLeaves(Image& image, const std::vector<Cell>& cells)
{
    std::vector<std::vector<Cell>> leaves(1);
    int space = leafHeaderSize;
    for (const Cell& cell : cells) {
        if (space + cellPointerSize + cell.size() > int(pageSize)) {
            leaves.emplace_back();
            space = leafHeaderSize;
        }
        leaves.back().push_back(cell);
        space += cellPointerSize + cell.size();
    }
    if (leaves.size() == 1 && cells.size() > 1) {
        const auto middle = cells.begin() + qsizetype(cells.size() / 2);
        leaves = {{cells.begin(), middle}, {middle, cells.end()}};
    }

    std::vector<Child> written;
    for (const auto& leaf : leaves) {
        written.push_back({image.allocate(), leaf.back().key});
        image.writeLeaf(written.back().page, leaf);
    }
    return written;
}

/// Groups the children into full interior pages; each has two children at least.
std::vector<Child> writeInteriorLevel(Image& image, const std::vector<Child>& children)
{
    std::vector<std::vector<Child>> groups(1);
    int space = interiorHeaderSize;
    for (const Child& child : children) {
        if (!groups.back().empty() && space + interiorCellSize(groups.back().back()) > int(pageSize)) {
            groups.emplace_back();
            space = interiorHeaderSize;
        }
        if (!groups.back().empty())
            space += interiorCellSize(groups.back().back());
        groups.back().push_back(child);
    }
    if (groups.size() > 1 && groups.back().size() == 1) {
        auto& previous = groups[groups.size() - 2];
        groups.back().insert(groups.back().begin(), previous.back());
        previous.pop_back();
    }

    std::vector<Child> parents;
    for (const auto& group : groups) {
        parents.push_back({image.allocate(), group.back().key});
        image.writeInterior(parents.back().page, group);
    }
    return parents;
}

} // namespace

QString SchemaObject::type() const
{
    switch (kind) {
    case Kind::Table:
        return "table";
    case Kind::Index:
        return "index";
    case Kind::Trigger:
        return "trigger";
    }
    return {};
}

DatabaseImage schemaImage(const std::vector<SchemaObject>& objects)
{
    Image image;
    quint32 largestRoot = 0;
    std::vector<Cell> cells;
    for (const SchemaObject& object : objects) {
        quint32 root = 0;
        if (object.kind != SchemaObject::Kind::Trigger) {
            root = image.allocateEmptyRoot(object.kind == SchemaObject::Kind::Table ? leafTablePage : leafIndexPage);
            largestRoot = root;
        }
        cells.push_back(cellOf(qint64(cells.size()) + 1, record(object, root)));
    }

    constexpr int firstPageSpace = pageSize - fileHeaderSize;
    if (leafSpace(cells) <= firstPageSpace) {
        image.writeLeaf(1, cells);
    } else {
        std::vector<Child> level = writeLeaves(image, cells);
        while (interiorSpace(level) > firstPageSpace)
            level = writeInteriorLevel(image, level);
        image.writeInterior(1, level);
    }
    return image.finish(largestRoot);
}

} // namespace Persistence
