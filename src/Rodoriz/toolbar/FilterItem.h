#pragma once

#include <Loom/SearchField.h>

namespace Rodoriz {

/// The search field that filters the navigator's top page. It starts disabled.
class FilterItem final : public Loom::SearchField {
public:
    static constexpr const char* identifier = "filter";

    explicit FilterItem(std::function<void(const QString&)> action)
    {
        setObjectName(identifier);
        connect(this, &SearchField::searchRequested, this, std::move(action));
        setEnabled(false);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override { return {200, SearchField::sizeHint().height()}; }
};

} // namespace Rodoriz
