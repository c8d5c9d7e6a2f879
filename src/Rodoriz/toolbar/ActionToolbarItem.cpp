/*
 * Sets up a menu button whose two entries just emit signals, so saving and reloading are left to
 * whoever connects to them.
 */
#include "ActionToolbarItem.h"

namespace Rodoriz {

ActionToolbarItem::ActionToolbarItem()
    : SplitButton("Action")
{
    setObjectName(identifier);
    setConfiguration({"ellipsis.circle",
                      std::vector<SecondaryAction>{{"Save Context", {}, [this] { Q_EMIT saveContextRequested(); }},
                                                   {"Reload", {}, [this] { Q_EMIT reloadRequested(); }}}});
}

} // namespace Rodoriz
