#pragma once

#include <Loom/Button.h>
#include <OrvKit/Unified.h>

#include <optional>
#include <variant>

namespace OrvKitUI {

/// A badge that names the object an editor shows, or counts its objects, tinted with their change state.
/// A click does nothing.
class ObjectIDButton final : public Loom::Button {
public:
    struct SingleIdConfiguration {
        QString entityName;
        bool isTemporary = false;
        QString id;
        OrvKit::UnifiedSnapshot snapshot;
    };

    struct MultipleIdConfiguration {
        QString entityName;
        int count = 0;
        OrvKit::UnifiedSnapshot snapshot;
    };

    using IdConfiguration = std::variant<SingleIdConfiguration, MultipleIdConfiguration>;

    ObjectIDButton();

    const std::optional<IdConfiguration>& idConfiguration() const { return _idConfiguration; }
    void setIdConfiguration(std::optional<IdConfiguration> configuration);

private:
    std::optional<IdConfiguration> _idConfiguration;
};

} // namespace OrvKitUI
