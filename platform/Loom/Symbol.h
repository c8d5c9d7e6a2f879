#pragma once

#include "Color.h"

#include <QIcon>

#include <optional>
#include <string_view>

namespace Loom {

struct SymbolEntry {
    std::string_view name;
    std::string_view bootstrapIcon;
};

/// Every symbol there is. The build reads this table too, and compiles just these icons into the resources.
inline constexpr SymbolEntry symbolTable[] = {
    {"arrow.down.circle", "arrow-down-circle"},
    {"checkmark.circle", "check-circle"},
    {"chevron.backward", "chevron-left"},
    {"chevron.forward", "chevron-right"},
    {"chevron.up", "chevron-up"},
    {"cube", "box"},
    {"doc", "file-earmark"},
    {"e.square", "explicit"},
    {"ellipsis.circle", "three-dots"},
    {"ellipsis.circle.fill", "three-dots"},
    {"exclamationmark.circle.fill", "exclamation-circle-fill"},
    {"exclamationmark.triangle.fill", "exclamation-triangle-fill"},
    {"filemenu.and.selection", "menu-button-wide"},
    {"folder", "folder2"},
    {"folder.badge.plus", "folder-plus"},
    {"gearshape", "gear"},
    {"gearshape.2", "gear-wide-connected"},
    {"hammer", "hammer"},
    {"list.bullet", "list-ul"},
    {"m.square.fill", "diagram-3-fill"},
    {"magnifyingglass", "search"},
    {"minus", "dash-lg"},
    {"paintbrush", "brush"},
    {"person.crop.circle.badge.exclamationmark", "person-exclamation"},
    {"plus", "plus-lg"},
    {"plus.circle.fill", "plus-circle-fill"},
    {"sidebar.trailing", "layout-sidebar-reverse"},
    {"square.grid.2x2", "grid"},
    {"xmark.circle.fill", "x-circle-fill"},
};

/// The name of a monochrome icon, or none. A name that is not in the table does not compile.
/// Where the literal is forwarded, as by make_unique, write Symbol("plus").
class Symbol {
public:
    constexpr Symbol() = default;
    constexpr explicit Symbol(const SymbolEntry& entry)
        : _entry(&entry)
    {}
    consteval Symbol(const char* name)
    {
        for (const auto& entry : symbolTable) {
            if (entry.name == name) {
                _entry = &entry;
                return;
            }
        }
        throw "this name is missing from symbolTable";
    }

    QString name() const;

    /// Sharp at any size. Without a tint it has the colour of text; it is pale when disabled, and has the colour of
    /// selected text when selected. Null for no symbol.
    QIcon icon(std::optional<Color> tint = std::nullopt) const;

    explicit operator bool() const { return _entry != nullptr; }
    bool operator==(const Symbol& other) const { return name() == other.name(); }

private:
    const SymbolEntry* _entry = nullptr;
};

/// The sides of an icon at the medium and at the large scale.
inline constexpr int mediumSymbolSize = 16;
inline constexpr int largeSymbolSize = 20;

} // namespace Loom
