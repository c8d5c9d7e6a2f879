/*
 * Turns the attributes of an entity into row templates and hands them to a predicate editor inside
 * a scroll view. Setting a configuration builds the templates anew, upon which the editor drops
 * its rows and starts again. Without a configuration it gets no templates and so has no rows.
 */
#include "EntityPredicateEditor.h"

#include "BooleanRowTemplate.h"
#include "CompoundRowTemplate.h"
#include "PredicateEditor.h"
#include "StandardRowTemplate.h"

#include <Loom/Layout.h>
#include <Loom/ScrollView.h>
#include <Persistence/model/NSEntityDescription.h>

namespace OrvUIObjects {

using Persistence::NSComparisonPredicate;
using Persistence::NSCompoundPredicate;

static PredicateRowTemplates makeRowTemplates(const NSEntityDescription* entity)
{
    using enum OrvKit::AttributeType;
    QStringList keyPaths;
    std::vector<ExpressionRef> booleans;
    for (const auto& [name, attribute] : entity->attributesByName()) {
        const auto type = OrvKit::type(attribute);
        // A Boolean attribute passes this test as well, so its name lands in both lists.
        if (type != BinaryData && type != Uuid && type != Uri && type != Transformable)
            keyPaths.append(name);
        if (type == Boolean)
            booleans.push_back(NSExpression::forKeyPath(name));
    }

    auto templates = StandardRowTemplate::templatesWithAttributeKeyPaths(keyPaths, entity);
    // The editor keeps the order of the templates among equal titles, so at the front these
    // subjects precede others of the same name. With no Boolean attribute the template has an
    // empty pop-up and adds no subject.
    templates.insert(templates.begin(),
                     std::make_unique<BooleanRowTemplate>(booleans, NSComparisonPredicate::Modifier::Direct,
                                                          std::vector{NSComparisonPredicate::Operator::EqualTo},
                                                          NSComparisonPredicate::Options()));
    using Compound = NSCompoundPredicate::Type;
    // The editor opens with a group, and stays empty if no template is compound.
    templates.push_back(std::make_unique<CompoundRowTemplate>(std::vector{Compound::And, Compound::Or, Compound::Not}));
    return templates;
}

EntityPredicateEditor::EntityPredicateEditor()
    : _editor(new PredicateEditor)
{
    _editor->setRowHeight(32);
    // Keeps the last condition, and a group that holds all the conditions, from being removed.
    _editor->setCanRemoveAllRows(false);
    Loom::ovLayout(new Loom::ScrollView(_editor), this);
}

void EntityPredicateEditor::setConfiguration(std::optional<Configuration> configuration)
{
    _configuration = configuration;
    _editor->setRowTemplates(configuration ? makeRowTemplates(configuration->entity) : PredicateRowTemplates());
}

} // namespace OrvUIObjects
