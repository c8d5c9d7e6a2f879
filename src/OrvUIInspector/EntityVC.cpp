/*
 * Lays out an entity's facts as a two-column grid of titles and values inside a scroll view. The
 * labels are filled once, while the view loads, and nothing here refreshes them, so another entity
 * takes another controller. The entity is read through a plain pointer and must still be alive at
 * that moment.
 */
#include "EntityVC.h"

#include <Loom/GridView.h>
#include <Loom/Label.h>
#include <Loom/Layout.h>
#include <Loom/ScrollView.h>
#include <Loom/StackView.h>
#include <Persistence/model/NSEntityDescription.h>

namespace OrvUIInspector {

namespace {

constexpr int margin = 12;

QWidget* titleLabel(const QString& text)
{
    auto* label = new Loom::Label(text);
    label->setTextColor(Loom::Colors::secondaryLabel());
    label->setElideMode(Qt::ElideNone);
    return label;
}

// A long name loses its middle and keeps both ends, whereas titles are not shortened.
QWidget* valueLabel(const QString& text)
{
    auto* label = new Loom::Label(text);
    label->setElideMode(Qt::ElideMiddle);
    return label;
}

// A leaf entity gives "none" rather than a blank cell; two sub-entities give two labels, one above
// the other.
QWidget* subentitiesView(const NSEntityDescription& entity)
{
    std::vector<QWidget*> labels;
    for (const auto* subentity : entity.subentities())
        labels.push_back(valueLabel(subentity->name()));
    return labels.empty() ? valueLabel("none") : new Loom::StackView(labels, Qt::Vertical);
}

} // namespace

void EntityVC::loadView()
{
    // Null for a root entity, hence the test in the parent's row.
    const auto* parent = _entity->superentity();
    auto* grid = new Loom::GridView;
    grid->setColumnPlacement(0, Qt::AlignRight);
    grid->setColumnPlacement(1, Qt::AlignJustify);
    grid->addRow({titleLabel("Name"), valueLabel(_entity->name())});
    grid->addRow({titleLabel("Parent Entity"), valueLabel(parent ? parent->name() : "none")});
    grid->addRow({titleLabel("Is Abstract"), valueLabel(_entity->isAbstract() ? "Yes" : "No")});
    grid->addRow({titleLabel("Sub-Entities"), subentitiesView(*_entity)}, Qt::AlignTop);

    // Dozens of sub-entities must not push the window beyond the screen.
    setView(new Loom::ScrollView(Loom::Column{grid}.margins(margin).makeView()));
}

} // namespace OrvUIInspector
