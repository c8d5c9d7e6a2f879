#pragma once

#include <Persistence/context/NSManagedObject.h>

namespace Cabinet {

class Store;

/// A handle to one object of the project store, which it keeps open. Copies stand for the same record.
/// A record that has been deleted, here or by another process, reads as empty and ignores changes.
class Record {
public:
    Record(std::shared_ptr<Store> store, Persistence::ObjectRef object);

    Store& store() const { return *_store; }
    const Persistence::ObjectRef& object() const { return _object; }

    bool operator==(const Record&) const = default;

protected:
    template <typename Payload>
    std::optional<Payload> value(const QString& key) const
    {
        const Persistence::Value stored = _object->value(key);
        const auto* payload = stored.getIf<Payload>();
        return payload ? std::optional(*payload) : std::nullopt;
    }

    template <typename Payload>
    void setValue(const std::optional<Payload>& payload, const QString& key)
    {
        setValue(payload ? Persistence::Value(*payload) : Persistence::Value(), key);
    }

    void setValue(const Persistence::Value& value, const QString& key);

    /// The members of a to-many relationship, as another process may have left them.
    template <typename Member>
    std::vector<Member> members(const QString& key) const
    {
        catchUp();
        std::vector<Member> records;
        const Persistence::Value related = _object->value(key);
        for (const auto& member : related.objects() ? *related.objects() : Persistence::ObjectList())
            records.emplace_back(_store, member);
        return records;
    }

    void appendMember(const Record& member, const QString& key);

private:
    friend Store;

    /// Reads the row again, so that a change builds on what another process has saved and does not collide with it.
    void catchUp() const;

    std::shared_ptr<Store> _store;
    Persistence::ObjectRef _object;
};

} // namespace Cabinet
