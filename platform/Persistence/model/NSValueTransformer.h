#pragma once

#include <Persistence/values/Value.h>

#include <QMetaType>
#include <QStringList>

namespace Persistence {

/// Converts a transformable attribute's value, and the process-wide registry in which models find one by name.
class NSValueTransformer {
public:
    virtual ~NSValueTransformer() = default;

    static void setValueTransformer(std::shared_ptr<const NSValueTransformer> transformer, const QString& name);
    /// Null for an unknown name, and for a standard one: archives are kept as bytes and never opened.
    static std::shared_ptr<const NSValueTransformer> valueTransformerForName(const QString& name);
    /// The standard names, which every application may use, and those that were registered.
    static QStringList valueTransformerNames();

    virtual QMetaType transformedValueClass() const = 0;
    virtual bool allowsReverseTransformation() const = 0;
    virtual Value transformedValue(const Value& value) const = 0;
    virtual Value reverseTransformedValue(const Value& value) const = 0;
};

} // namespace Persistence
