#pragma once

#include <Loom/View.h>
#include <OrvUIObjects/Forward.h>

#include <optional>

namespace OrvUIObjects {

class PredicateEditor;

/// A scrolling view in which the user composes a predicate over the attributes of one entity.
class EntityPredicateEditor final : public Loom::View {
public:
    struct Configuration {
        const NSEntityDescription* entity = nullptr;
    };

    EntityPredicateEditor();

    const std::optional<Configuration>& configuration() const { return _configuration; }
    /// Starts over, even for the same entity. Nothing clears the editor.
    void setConfiguration(std::optional<Configuration> configuration);

private:
    PredicateEditor* _editor; // Owned by this view.
    std::optional<Configuration> _configuration;
};

} // namespace OrvUIObjects
