#pragma once

#include <Keel/Date.h>

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <variant>
#include <vector>

namespace Persistence {

/// One node of a property list, with everything below it. Immutable and cheap to copy.
class PropertyList {
public:
    /// How a keyed archive refers to one of its objects; 0 is nil.
    struct Uid {
        quint64 index = 0;

        bool operator==(const Uid&) const = default;
    };
    using Array = std::vector<PropertyList>;
    using Dictionary = std::map<QString, PropertyList>;
    using Storage = std::variant<std::monostate, bool, qint64, double, QString, QByteArray, Keel::Date, Uid,
                                 std::shared_ptr<const Array>, std::shared_ptr<const Dictionary>>;

    PropertyList() = default;
    PropertyList(bool flag);
    PropertyList(int number);
    PropertyList(qint64 number);
    PropertyList(double number);
    PropertyList(const char* text);
    PropertyList(QString text);
    PropertyList(QByteArray data);
    PropertyList(Keel::Date date);
    PropertyList(Uid uid);
    PropertyList(Array elements);
    PropertyList(Dictionary entries);

    /// Reads the binary form. The bytes are untrusted: whatever is damaged, cyclic, nested too deeply or far larger
    /// than the file once its shared parts are counted each time throws an NSError.
    static PropertyList fromBinary(const QByteArray& data);
    QByteArray toBinary() const;

    /// The payload if it has exactly this type, else null.
    template <typename Payload>
    const Payload* getIf() const
    {
        return std::get_if<Payload>(&_storage);
    }
    const Array* array() const;
    const Dictionary* dictionary() const;
    const Storage& storage() const { return _storage; }

    /// An empty node when this is no dictionary or lacks the key.
    const PropertyList& operator[](const QString& key) const;

private:
    Storage _storage;
};

} // namespace Persistence
