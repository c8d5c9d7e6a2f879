/*
 * Translates the XML of a model source into a ModelDraft and hands that to modelFromDraft, which
 * does the linking and most of the checking. The text is parsed into a tree of SourceElement, and
 * each read function turns one kind of element into its part of the draft. References to entities,
 * parents and inverses stay plain names here, since their targets may come later in the XML. Line
 * numbers are carried along so that later refusals can point into the source.
 */
#include "ModelSource.h"

#include "ModelDraft.h"
#include "ModelFile.h"
#include "SourceAttribute.h"

#include <Persistence/predicate/NSPredicate.h>
#include <Persistence/values/NSError.h>

#include <QDir>

namespace Persistence {

namespace {

Value::Dictionary readUserInfo(const SourceElement& owner)
{
    Value::Dictionary userInfo;
    for (const SourceElement* list : owner.childrenTagged("userInfo")) {
        // Entries of several lists are merged, and a later entry replaces an earlier one with the
        // same key.
        for (const SourceElement* entry : list->childrenTagged("entry"))
            userInfo.insert_or_assign(entry->text("key"), entry->text("value"));
    }
    return userInfo;
}

/// The values in <listsTag><list><item value="…"/></list></listsTag>.
std::vector<QStringList> readNameLists(const SourceElement& entity, const char* listsTag)
{
    std::vector<QStringList> result;
    for (const SourceElement* lists : entity.childrenTagged(listsTag)) {
        // The tags of the lists and items are not looked at. A list without items gives an empty
        // QStringList: settleConstraints erases it from the constraints, and as a compound index
        // it ends up without a valid name and is dropped by settleIndexes.
        for (const SourceElement& list : lists->children) {
            QStringList& names = result.emplace_back();
            for (const SourceElement& item : list.children)
                names.append(item.text("value"));
        }
    }
    return result;
}

PredicateRef readPredicate(const QString& format)
{
    // Blank text means that there is no predicate, which is not the same as one that cannot be
    // parsed.
    if (format.trimmed().isEmpty())
        return nullptr;
    try {
        return NSPredicate::withFormat(format);
    } catch (const NSError&) {
        // The notation has more than is understood here, and one such predicate must not cost the whole model.
        return NSPredicate::unsupported(format);
    }
}

NSFetchRequest readFetchRequest(const SourceElement& element)
{
    return {.predicate = readPredicate(element.text("predicateString")),
            .fetchLimit = std::max(0, element.integer("fetchLimit")),
            .resultType = static_cast<NSFetchRequestResultType>(element.integer("resultType"))};
}

NSDeleteRule readDeleteRule(const SourceElement& element)
{
    using enum NSDeleteRule;
    // Empty text counts as Nullify, so a relationship need not state a rule. The comparison is
    // exact, and "cascade" in lower case is refused.
    static const std::map<QString, NSDeleteRule> rules{
        {"", Nullify}, {"No Action", NoAction}, {"Nullify", Nullify}, {"Cascade", Cascade}, {"Deny", Deny}};
    const auto found = rules.find(element.text("deletionRule"));
    // This call must not return, because the end iterator would be dereferenced below.
    if (found == rules.end())
        element.refuse("deletionRule");
    return found->second;
}

ModelDraft::Property readRelationship(const SourceElement& element)
{
    auto relationship = std::make_shared<NSRelationshipDescription>();
    relationship->setMinCount(element.integer("minCount"));
    // The maximum in the XML counts only for a to-many relationship. With maxCount 5 and no toMany
    // flag the result is 1.
    relationship->setMaxCount(element.flag("toMany") ? element.integer("maxCount") : 1);
    relationship->setOrdered(element.flag("ordered"));
    relationship->setDeleteRule(readDeleteRule(element));
    return {relationship, element.text("destinationEntity"), element.text("inverseName")};
}

ModelDraft::Property readFetchedProperty(const SourceElement& element)
{
    auto property = std::make_shared<NSFetchedPropertyDescription>();
    // Only the first request is used. Without one the property stays in the draft with no request
    // and no target name.
    const std::vector<const SourceElement*> requests = element.childrenTagged("fetchRequest");
    if (requests.empty())
        return {property};
    property->setFetchRequest(readFetchRequest(*requests.front()));
    return {property, requests.front()->text("entity")};
}

/// Nothing for an element that is not a property.
std::optional<ModelDraft::Property> readProperty(const SourceElement& element)
{
    ModelDraft::Property draft;
    if (element.tag == u"attribute")
        draft.description = attributeFromSource(element);
    else if (element.tag == u"relationship")
        draft = readRelationship(element);
    else if (element.tag == u"fetchedProperty")
        draft = readFetchedProperty(element);
    else
        return std::nullopt;
    // Set after the branches, since two of them assign a whole Property and would put the line
    // back to 0.
    draft.line = element.line;

    NSPropertyDescription& property = *draft.description;
    property.setName(element.text("name"));
    // A fetched property keeps its default flags, whatever the XML says about them.
    if (!property.asFetchedProperty()) {
        property.setOptional(element.flag("optional"));
        property.setTransient(element.flag("transient"));
    }
    property.setIndexed(element.flag("indexed"));
    property.setVersionHashModifier(element.optionalText("versionHashModifier"));
    property.setUserInfo(readUserInfo(element));
    return draft;
}

std::vector<NSFetchIndexDescription> readIndexes(const SourceElement& entity)
{
    std::vector<NSFetchIndexDescription> indexes;
    for (const SourceElement* index : entity.childrenTagged("fetchIndex")) {
        indexes.push_back({index->text("name")});
        // Anything but "descending" counts as ascending, a missing order included.
        for (const SourceElement* element : index->childrenTagged("fetchIndexElement"))
            indexes.back().elements.push_back({element->text("property"), element->text("order") != u"descending"});
    }
    return indexes;
}

ModelDraft::Entity readEntity(const SourceElement& element)
{
    auto entity = std::make_shared<NSEntityDescription>(element.text("name"));
    if (const std::optional<QString> className = element.optionalText("representedClassName"))
        entity->setManagedObjectClassName(*className);
    entity->setAbstract(element.flag("isAbstract"));
    entity->setUniquenessConstraints(readNameLists(element, "uniquenessConstraints"));
    entity->setIndexes(readIndexes(element));
    entity->setVersionHashModifier(element.optionalText("versionHashModifier"));
    entity->setUserInfo(readUserInfo(element));

    // The properties go into the draft and not into the description. buildInheritance adds them
    // later, when the inherited names are known and repeats can be found.
    ModelDraft::Entity draft{.description = entity,
                             .parentName = element.text("parentEntity"),
                             .compoundIndexes = readNameLists(element, "compoundIndexes"),
                             .line = element.line};
    for (const SourceElement& child : element.children) {
        // Children of other kinds, such as userInfo and the index lists, give nothing here; they
        // have been read above by their tags.
        if (std::optional<ModelDraft::Property> property = readProperty(child))
            draft.properties.push_back(std::move(*property));
    }
    return draft;
}

} // namespace

std::shared_ptr<NSManagedObjectModel> modelFromSourceText(const QByteArray& xml)
{
    // The loops below work with pointers to elements of this tree, so it has to live until the
    // draft is filled.
    const SourceElement model = SourceElement::parse(xml);
    if (model.tag != u"model")
        refuseModel(model.line, QStringLiteral("The XML holds <%1> where <model> belongs.").arg(model.tag));

    // The draft keeps its default of refusing repeated properties, so a sub-entity in a source may
    // not declare a name that it inherits.
    ModelDraft draft;
    for (const SourceElement* entity : model.childrenTagged("entity"))
        draft.entities.push_back(readEntity(*entity));
    for (const SourceElement* request : model.childrenTagged("fetchRequest"))
        draft.templates.push_back(
            {request->text("name"), request->text("entity"), readFetchRequest(*request), request->line});
    if (const std::optional<QString> identifier = model.optionalText("userDefinedModelVersionIdentifier"))
        draft.versionIdentifiers.append(*identifier);
    return modelFromDraft(std::move(draft));
}

std::shared_ptr<NSManagedObjectModel> modelFromSource(const QString& folder)
{
    const QDir source(folder);
    // When both files are present, "contents" wins and "elements" is ignored.
    if (source.exists("contents"))
        return modelFromSourceText(contentsOfModelFile(source.filePath("contents")));
    if (source.exists("elements")) {
        refuseModel(0, QStringLiteral("The model source is in the format from before 2011, which cannot be compiled. "
                                      "Use its compiled model (.mom) instead."));
    }
    refuseModel(0, source.exists() ? QStringLiteral("The folder is not a model source: it has no file \"contents\".")
                                   : QStringLiteral("There is no such folder."));
}

} // namespace Persistence
