// What a main window's content asks of the window itself.

#include "RodorizWC.h"

namespace Rodoriz {

void RodorizWC::rodorizVCDidRequestOpeningOf(RodorizVC&, const RodorizProjectMetadata& project)
{
    openProject(project);
}

} // namespace Rodoriz
