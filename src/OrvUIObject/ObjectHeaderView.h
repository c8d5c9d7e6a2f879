#pragma once

#include "IDTexts.h"

#include <Loom/StackView.h>
#include <OrvKit/Unified.h>

namespace Loom {
class Label;
}

namespace OrvKitUI {
class ObjectIDButton;
}

namespace OrvUIObject {

/// Says which objects an editor shows: their entity, their number, and the ID of a single one.
class ObjectHeaderView final : public Loom::StackView {
public:
    struct Configuration {
        Configuration(QString title, int count, IDTexts ids, OrvKit::UnifiedSnapshot snapshot);
        Configuration(QString title, const QString& id);
        Configuration(QString title, const QStringList& ids);
        /// Tinted with the object's state.
        Configuration(const NSEntityDescription* entity, const ObjectRef& object);
        /// Neutral, unless there is just one object.
        Configuration(const NSEntityDescription* entity, const ObjectList& objects);

        QString title;
        int count;
        IDTexts ids;
        OrvKit::UnifiedSnapshot snapshot;
    };

    ObjectHeaderView();

    const std::optional<Configuration>& configuration() const { return _configuration; }
    /// Nothing hides what the header holds.
    void setConfiguration(std::optional<Configuration> configuration);

private:
    std::optional<Configuration> _configuration;

    // Owned by this view.
    Loom::Label* _titleLabel;
    Loom::Label* _countLabel;
    OrvKitUI::ObjectIDButton* _idsLabel;
};

} // namespace OrvUIObject
