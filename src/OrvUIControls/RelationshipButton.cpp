/*
 * Words a count for the title, and sets the button's text, color and enabled state from it in one
 * step.
 */
#include "RelationshipButton.h"

#include <Loom/Bundle.h>

namespace OrvUIControls {

DisplayText RelationshipButton::Value::displayText() const
{
    static const Loom::Bundle bundle("OrvUIControls");
    // Tested first, because a multiple value has no count either and would otherwise read as nil.
    if (_isMultiple)
        return {"multiple values"};
    if (!_count)
        return {"nil", DisplayText::Role::Placeholder};
    return {bundle.localizedString("ObjectCount", "%d object(s)", *_count)};
}

RelationshipButton::RelationshipButton()
{
    setBezel(Bezel::Toolbar);
    setTitleAlignment(Qt::AlignLeft);
    setEnabled(false);
}

void RelationshipButton::setRelationshipConfiguration(std::optional<Configuration> configuration)
{
    _configuration = configuration;
    const auto shown = configuration ? configuration->count.displayText() : DisplayText();
    setTitle(shown.text);
    setTitleColor(shown.color());
    // A nil count still leaves the button enabled; a missing configuration or disagreeing objects
    // disable it.
    setEnabled(configuration && !configuration->count.isMultiple());
}

} // namespace OrvUIControls
