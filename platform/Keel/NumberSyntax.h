#pragma once

#include <QRegularExpression>

#include <optional>

namespace Keel {

/// How one locale writes numbers, for reading them strictly: ICU's own parser takes "1,5" for 15.
class NumberSyntax {
public:
    enum class Grouping { Refused, Allowed };

    explicit NumberSyntax(const QString& locale);

    /// The number as std::from_chars() reads it. Nothing unless the whole text is one.
    std::optional<std::string> plainForm(const QString& text, Grouping grouping) const;

private:
    /// With ASCII digits, and the symbols of English in place of the locale's.
    QString translated(const QString& text) const;

    QString _decimalSeparator;
    QString _groupingSeparator;
    QString _exponentSymbol;
    QRegularExpression _grammar;
};

} // namespace Keel
