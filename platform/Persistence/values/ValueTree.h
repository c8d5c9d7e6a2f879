#pragma once

#include <QString>

#include <concepts>
#include <map>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

namespace Persistence {

/// The storage that Value and PropertyList share: nil, one of the leaves, or a shared array or dictionary of nodes.
/// Copies share their arrays and dictionaries, which never change. Booleans stay Booleans, other integers become
/// a qint64, and a C string becomes a QString, so every leaf list holds bool, qint64 and QString.
template <typename Node, typename... Leaves>
class ValueTree {
public:
    using Array = std::vector<Node>;
    using Dictionary = std::map<QString, Node>;
    using Storage =
        std::variant<std::monostate, Leaves..., std::shared_ptr<const Array>, std::shared_ptr<const Dictionary>>;

    ValueTree() = default;
    // Leaf is one of the leaf types, never ValueTree itself, so this hides no copy or move.
    // NOLINTBEGIN(bugprone-forwarding-reference-overload)
    template <typename Leaf>
    requires(std::same_as<std::remove_cvref_t<Leaf>, Leaves> || ...)
        && (!std::integral<std::remove_cvref_t<Leaf>>)ValueTree(Leaf&& leaf)
        : _storage(std::forward<Leaf>(leaf))
    {}
    // NOLINTEND(bugprone-forwarding-reference-overload)
    template <std::integral Integer>
    ValueTree(Integer number)
        : _storage(std::conditional_t<std::same_as<Integer, bool>, bool, qint64>(number))
    {}
    ValueTree(const char* text)
        : _storage(QString::fromUtf8(text))
    {}
    ValueTree(Array elements)
        : _storage(std::make_shared<const Array>(std::move(elements)))
    {}
    ValueTree(Dictionary entries)
        : _storage(std::make_shared<const Dictionary>(std::move(entries)))
    {}

    /// The payload if it has exactly this type, else null.
    template <typename Payload>
    const Payload* getIf() const
    {
        return std::get_if<Payload>(&_storage);
    }
    const Array* array() const { return shared<Array>(); }
    const Dictionary* dictionary() const { return shared<Dictionary>(); }
    const Storage& storage() const { return _storage; }

protected:
    Storage _storage;

private:
    template <typename Shared>
    const Shared* shared() const
    {
        const auto* found = getIf<std::shared_ptr<const Shared>>();
        return found ? found->get() : nullptr;
    }
};

} // namespace Persistence
