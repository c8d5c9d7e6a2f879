/*
 * Builds the rows of the model tree from a model, recursing through subentities and sorting each
 * level by title. Entity rows keep plain pointers into the model, so the model must outlive the
 * tree.
 */
#include "ModelNode.h"

#include <Persistence/model/NSManagedObjectModel.h>

#include <algorithm>

namespace Plinth {

using Persistence::NSEntityDescription;
using Persistence::NSManagedObjectModel;

namespace {

std::vector<ModelNode> sortedByTitle(std::vector<ModelNode> nodes)
{
    // Stable, so titles that differ only in case keep the order they came in.
    std::ranges::stable_sort(nodes, [](const ModelNode& first, const ModelNode& second) {
        return first.title.compare(second.title, Qt::CaseInsensitive) < 0;
    });
    return nodes;
}

std::vector<ModelNode> entityNodes(const std::vector<const NSEntityDescription*>& entities)
{
    std::vector<ModelNode> nodes;
    nodes.reserve(entities.size());
    for (const auto* entity : entities)
        nodes.push_back({entity->name(), entity, entityNodes(entity->subentities())});
    return sortedByTitle(std::move(nodes));
}

std::vector<ModelNode> templateNodes(const NSManagedObjectModel& model)
{
    std::vector<ModelNode> nodes;
    for (const auto& [name, request] : model.fetchRequestTemplatesByName())
        nodes.push_back({name, FetchRequestTemplate{name, request}});
    return sortedByTitle(std::move(nodes));
}

} // namespace

ModelNode ModelNode::treeOf(const NSManagedObjectModel& model)
{
    auto roots = model.entities();
    // Subentities are reached through their parents. Left among the roots, they would appear
    // twice.
    std::erase_if(roots, [](const auto* entity) { return entity->superentity() != nullptr; });

    ModelNode tree;
    tree.children.push_back({.title = "Entities", .children = entityNodes(roots)});
    tree.children.push_back({.title = "Fetch Requests", .children = templateNodes(model)});
    // Every heading that remains has an entry, which ModelView relies on when it selects the first
    // one.
    std::erase_if(tree.children, [](const ModelNode& section) { return section.children.empty(); });
    return tree;
}

} // namespace Plinth
