/*
 * Copies a model and edits the copy entity by entity: transformer names that are not registered,
 * class names and the texts shown for properties. Attributes refer to transformers by name, so the
 * replacement is registered before the first entity is handled.
 */
#include "NSManagedObjectModel+Rewrite.h"

#include <Persistence/model/NSValueTransformer.h>

#include <mutex>

namespace OrvKit {

using Persistence::NSAttributeType;
using Persistence::NSValueTransformer;

namespace {

constexpr auto binaryDataTransformerName = "OrvBinaryDataValueTransformer";

/// Hands bytes on as they are, in place of a transformer that only the model's own application has.
class BinaryDataValueTransformer final : public NSValueTransformer {
public:
    QMetaType transformedValueClass() const override { return QMetaType::fromType<QByteArray>(); }
    bool allowsReverseTransformation() const override { return true; }
    // Anything but a QByteArray becomes an empty Value, and so it does in the reverse direction,
    // which calls this.
    Value transformedValue(const Value& value) const override { return value.getIf<QByteArray>() ? value : Value(); }
    Value reverseTransformedValue(const Value& value) const override { return transformedValue(value); }
};

void registerBinaryDataTransformer()
{
    NSValueTransformer::setValueTransformer(std::make_shared<BinaryDataValueTransformer>(), binaryDataTransformerName);
}

void replaceUnknownTransformers(NSEntityDescription& entity)
{
    // Own properties are enough, since the caller goes through the entities and meets an inherited
    // attribute at the one that declares it.
    for (const auto& property : entity.ownProperties()) {
        auto* attribute = dynamic_cast<NSAttributeDescription*>(property.get());
        if (!attribute || attribute->attributeType() != NSAttributeType::Transformable)
            continue;
        const auto& name = attribute->valueTransformerName();
        // An attribute that names no transformer keeps none. Names that are registered stay, among
        // them the replacement's own.
        if (name && !NSValueTransformer::valueTransformerNames().contains(*name))
            attribute->setValueTransformerName(binaryDataTransformerName);
    }
}

} // namespace

std::shared_ptr<NSManagedObjectModel> transformedManagedObjectModel(const NSManagedObjectModel& model)
{
    static std::once_flag registration;
    // Registers once per process, however many models are rewritten; a thread that arrives
    // meanwhile waits until the name is registered.
    std::call_once(registration, registerBinaryDataTransformer);

    auto copy = model.copy();
    std::map<QString, QString> localizations;
    for (const auto& entity : copy->mutableEntities()) {
        replaceUnknownTransformers(*entity);
        entity->setManagedObjectClassName("NSManagedObject");
        // The key contains the entity's name, so each entity needs entries of its own: a property
        // name of Person is stored as name under //Property/name/Entity/Person.
        for (const auto* property : entity->properties())
            localizations[QString("//Property/%1/Entity/%2").arg(property->name(), entity->name())] = property->name();
    }
    copy->setLocalizationDictionary(std::move(localizations));
    return copy;
}

} // namespace OrvKit
