#pragma once

#include "Label.h"

#include <optional>

namespace Loom {

/// A round badge with a letter or two.
class Identifier : public Label {
public:
    struct Configuration {
        QString text;
    };

    Identifier();

    const std::optional<Configuration>& configuration() const { return _configuration; }
    void setConfiguration(std::optional<Configuration> configuration);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Configuration> _configuration;
};

} // namespace Loom
