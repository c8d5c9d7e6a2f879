/*
 * Keeps the transformers in one map by name, shared by the whole process and created at its first
 * use.
 */
#include "NSValueTransformer.h"

#include <QMap>

namespace Persistence {

namespace {

QMap<QString, std::shared_ptr<const NSValueTransformer>>& registry()
{
    // Null entries make the standard names show up in valueTransformerNames().
    static QMap<QString, std::shared_ptr<const NSValueTransformer>> transformers{
        {"NSIsNil", nullptr},
        {"NSIsNotNil", nullptr},
        {"NSKeyedUnarchiveFromData", nullptr},
        {"NSNegateBoolean", nullptr},
        {"NSSecureUnarchiveFromData", nullptr},
        {"NSUnarchiveFromData", nullptr},
    };
    return transformers;
}

} // namespace

void NSValueTransformer::setValueTransformer(std::shared_ptr<const NSValueTransformer> transformer, const QString& name)
{
    // Replaces an earlier entry of that name, a standard one included.
    registry()[name] = std::move(transformer);
}

std::shared_ptr<const NSValueTransformer> NSValueTransformer::valueTransformerForName(const QString& name)
{
    // value() does not insert, so asking for an unknown name leaves the list of names as it was.
    return registry().value(name);
}

QStringList NSValueTransformer::valueTransformerNames()
{
    return registry().keys();
}

} // namespace Persistence
