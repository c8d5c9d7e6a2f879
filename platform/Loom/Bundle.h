#pragma once

#include "Color.h"

#include <QString>

namespace Loom {

/// The string tables and named colours of one library: the files in its folder resources/, which
/// `orvel_resources(<library>)` compiles in. Each file is read once.
///
///     ObjectCount.json   { "Title": "A text", "%d object(s)": { "one": "%d object", "other": "%d objects" } }
///     Colors.json        { "item_view/hover_background_color": { "light": "#0a000000", "dark": "#0fffffff" } }
class Bundle {
public:
    explicit Bundle(QString library);

    /// The key itself when the table has no entry for it.
    QString localizedString(const QString& table, const QString& key) const;
    /// The form "one" or "other" (or "zero", where there is one), with the count in place of %d.
    QString localizedString(const QString& table, const QString& key, qint64 count) const;

    /// Written #rrggbb or #aarrggbb. Transparent for an unknown name.
    Color color(const QString& name) const;

private:
    QString _library;
};

} // namespace Loom
