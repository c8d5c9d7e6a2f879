/*
 * Translates attribute values to and from SQLite columns, and states the same reading rules a
 * second time as SQL. Decoding goes by the storage class found in the row first and by the
 * attribute's type second, and a pair that does not fit gives an empty value.
 * holdsValueCondition() has to accept exactly what decodeColumn() accepts, and readsDistinctly()
 * accepts less, so a change to one of the three has to be weighed against the others.
 */
#include "ColumnCoding.h"

#include "ExternalData.h"

#include <Keel/Overloaded.h>

#include <cmath>

namespace Persistence {

namespace {

using enum NSAttributeType;
using StorageClass = Statement::StorageClass;

constexpr size_t uuidSize = 16;

// Dates and the floating types do not get here, because decodeColumn() reads them as doubles
// first. A type that is neither Boolean nor an integer gives nil.
Value decodeInteger(qint64 number, NSAttributeType type)
{
    if (type == Boolean)
        return number != 0;
    return type == Integer16 || type == Integer32 || type == Integer64 ? Value(number) : Value();
}

Value decodeText(const QString& text, NSAttributeType type)
{
    if (type == String)
        return text;
    if (type == URI)
        return QUrl(text);
    // The counterpart of encodeColumn(), which writes a NaN as this text. Only a Decimal reads it
    // back; for a Double it is a text in the wrong place and gives nil.
    return type == Decimal && text == "NaN" ? Value(std::nan("")) : Value();
}

} // namespace

std::optional<ColumnType> columnTypeOf(const NSAttributeDescription* attribute)
{
    // The group does not follow from the SQL type: String and URI are both VARCHAR but lie in
    // groups 3 and 4, while URI and UUID share group 4.
    switch (attribute->attributeType()) {
    case Integer16:
    case Integer32:
    case Integer64:
    case Boolean:
        return ColumnType{QStringLiteral("INTEGER"), 0};
    case Double:
    case Float:
        return ColumnType{QStringLiteral("FLOAT"), 1};
    case Date:
        return ColumnType{QStringLiteral("TIMESTAMP"), 1};
    case Decimal:
        return ColumnType{QStringLiteral("DECIMAL"), 2};
    case String:
        return ColumnType{QStringLiteral("VARCHAR"), 3};
    case URI:
        return ColumnType{QStringLiteral("VARCHAR"), 4};
    case UUID:
        return ColumnType{QStringLiteral("BLOB"), 4};
    case Transformable:
        return ColumnType{QStringLiteral("BLOB"), 5};
    case BinaryData:
        return ColumnType{QStringLiteral("BLOB"), 6};
    default:
        return std::nullopt;
    }
}

bool holdsBytes(const NSAttributeDescription* attribute)
{
    return attribute->attributeType() == BinaryData || attribute->attributeType() == Transformable;
}

bool hasStorageMarker(const NSAttributeDescription* attribute)
{
    return holdsBytes(attribute) && attribute->allowsExternalBinaryDataStorage();
}

Value decodeColumn(const Statement& row, int column, const NSAttributeDescription* attribute)
{
    const NSAttributeType type = attribute->attributeType();
    const StorageClass storageClass = row.storageClass(column);
    // Both classes have to be taken together: TIMESTAMP and DECIMAL columns have numeric affinity,
    // so SQLite keeps a bound 3.0 as the integer 3.
    if (storageClass == StorageClass::Integer || storageClass == StorageClass::Real) {
        if (type == Date)
            return Keel::Date{row.real(column)};
        if (type == Double || type == Float || type == Decimal)
            return row.real(column);
        // A real is not rounded for an integer type: 1.5 in the column of an Integer32 reads as
        // nil.
        return storageClass == StorageClass::Integer ? decodeInteger(row.integer(column), type) : Value();
    }
    if (storageClass == StorageClass::Text)
        return decodeText(row.text(column), type);
    if (storageClass == StorageClass::Blob && holdsBytes(attribute))
        return row.blob(column);
    // The length is checked first, because Qt would turn a blob of any other length into the null
    // UUID instead of nil.
    if (storageClass == StorageClass::Blob && type == UUID && row.bytes(column).size() == uuidSize)
        return QUuid::fromRfc4122(row.blob(column));
    return {};
}

SqlValue encodeColumn(const Value& value, const NSAttributeDescription* attribute)
{
    // SQLite stores a bound NaN as NULL, so a NaN is bound as text instead. The last overload
    // takes whatever has none of its own and gives a default SqlValue.
    return std::visit(Keel::Overloaded{
                          [](bool flag) -> SqlValue { return qint64(flag); },
                          [](qint64 number) -> SqlValue { return number; },
                          [](double number) { return std::isnan(number) ? SqlValue(QString("NaN")) : number; },
                          [](const QString& text) -> SqlValue { return text; },
                          [](const Keel::Date& date) -> SqlValue { return date.timeIntervalSinceReferenceDate; },
                          [](const QUuid& uuid) -> SqlValue { return uuid.toRfc4122(); },
                          [](const QUrl& url) -> SqlValue { return url.toString(QUrl::FullyEncoded); },
                          [&](const QByteArray& data) -> SqlValue {
                              // The value must come without a marker, or it would get a second
                              // one. Since decodeColumn() leaves the marker on, the bytes read
                              // back are longer than those passed in here until the reader takes
                              // it off.
                              return hasStorageMarker(attribute) ? ExternalData::inlineMarker + data : data;
                          },
                          [](const auto&) { return SqlValue(); },
                      },
                      value.storage());
}

// The column goes into the SQL as it is given, so a name that needs quotes must already have them.
QString holdsValueCondition(const QString& column, const NSAttributeDescription* attribute)
{
    const QString storageClass = "typeof(" + column + ')';
    switch (attribute->attributeType()) {
    case Double:
    case Float:
    case Date:
        return storageClass + " IN ('integer', 'real')";
    case Decimal:
        // IS gives 0 for a null column where = would give NULL, so the condition stays true or
        // false, also under a NOT.
        return '(' + storageClass + " IN ('integer', 'real') OR " + column + " IS 'NaN')";
    case String:
    case URI:
        return storageClass + " = 'text'";
    case UUID:
        // For a blob, length() counts bytes. The 16 has to stay equal to uuidSize, which
        // decodeColumn() checks.
        return '(' + storageClass + " = 'blob' AND length(" + column + ") = 16)";
    case BinaryData:
    case Transformable:
        return storageClass + " = 'blob'";
    default:
        return storageClass + " = 'integer'";
    }
}

bool canReadDistinctly(const NSAttributeDescription* attribute)
{
    return attribute->attributeType() != URI && columnTypeOf(attribute);
}

bool readsDistinctly(const Statement& row, int column, const NSAttributeDescription* attribute)
{
    // Beyond this, an integer and a real that SQL tells apart read as the same double.
    constexpr double exactIntegers = 9007199254740992.0;
    const StorageClass storageClass = row.storageClass(column);
    // A null reads as nil, and so does a value of the wrong class. Only the null counts as
    // distinct; the other gives false below.
    if (storageClass == StorageClass::Null)
        return true;
    switch (attribute->attributeType()) {
    case Integer16:
    case Integer32:
    case Integer64:
        return storageClass == StorageClass::Integer;
    // The cast turns negative numbers into huge ones, so a single comparison rejects -1 as well as
    // 2.
    case Boolean:
        // Any other number reads as true too.
        return storageClass == StorageClass::Integer && quint64(row.integer(column)) <= 1;
    case Double:
    case Float:
    case Date:
    case Decimal:
        // The bound itself is excluded, because the integer 9007199254740993 becomes
        // 9007199254740992 as a double. The text of a Decimal's NaN gives false here, although it
        // can be decoded.
        return (storageClass == StorageClass::Integer || storageClass == StorageClass::Real)
               && std::abs(row.real(column)) < exactIntegers;
    case String:
        return storageClass == StorageClass::Text;
    case UUID:
        return storageClass == StorageClass::Blob && row.bytes(column).size() == uuidSize;
    default:
        return storageClass == StorageClass::Blob;
    }
}

} // namespace Persistence
