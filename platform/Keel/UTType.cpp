/*
 * Builds content types whose supertypes are flattened into one list at construction, so that
 * conformance is a single lookup.
 */
#include "UTType.h"

namespace Keel {

UTType::UTType(QString identifier, const std::vector<UTType>& supertypes)
    : _identifier(std::move(identifier))
{
    for (const auto& supertype : supertypes)
        _inheritedIdentifiers << supertype._identifier << supertype._inheritedIdentifiers;
}

const UTType& UTType::coreDataModel()
{
    static const UTType type("com.apple.xcode.model.data");
    return type;
}

const UTType& UTType::coreDataCompiledModel()
{
    // Calling data() here constructs the supertype first, whichever accessor the program uses
    // first. Its identifier is then copied into this type's inherited list.
    static const UTType type("com.apple.xcode.mom", {data()});
    return type;
}

const UTType& UTType::folder()
{
    static const UTType type("public.folder");
    return type;
}

const UTType& UTType::data()
{
    static const UTType type("public.data");
    return type;
}

bool UTType::conformsTo(const UTType& type) const
{
    return *this == type || _inheritedIdentifiers.contains(type._identifier);
}

} // namespace Keel
