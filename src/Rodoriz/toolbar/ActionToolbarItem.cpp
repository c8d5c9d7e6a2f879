#include "ActionToolbarItem.h"

#include <Keel/Callback.h>

namespace Rodoriz {

ActionToolbarItem::ActionToolbarItem()
    : SplitButton("Action")
{
    setObjectName(identifier);
    setConfiguration(
        {"ellipsis.circle", std::vector<SecondaryAction>{{"Save Context", {}, Keel::forwardingTo(onSaveContext)},
                                                         {"Reload", {}, Keel::forwardingTo(onReload)}}});
}

} // namespace Rodoriz
