/*
 * Collects variable names by walking compound predicates down to their comparisons. Any other kind
 * of predicate gives an empty list.
 */
#include "NSPredicate+Variables.h"

#include <Persistence/predicate/NSComparisonPredicate.h>
#include <Persistence/predicate/NSCompoundPredicate.h>

namespace OrvUIObjectsCore {

using Persistence::NSComparisonPredicate;
using Persistence::NSCompoundPredicate;

QStringList variables(const NSPredicate& predicate)
{
    QStringList names;
    if (const auto* comparison = dynamic_cast<const NSComparisonPredicate*>(&predicate)) {
        for (const auto& side : {comparison->leftExpression(), comparison->rightExpression()}) {
            // Looks at the side itself and not inside it, so a variable within a function's
            // arguments is left out. $A < x AND y == $A gives A twice.
            if (side->expressionType() == NSExpression::Type::Variable)
                names.append(side->variable());
        }
    } else if (const auto* compound = dynamic_cast<const NSCompoundPredicate*>(&predicate)) {
        for (const auto& part : compound->subpredicates())
            names.append(variables(*part));
    }
    return names;
}

} // namespace OrvUIObjectsCore
