// What a main window's content reports about projects, on its way to the window's delegate.

#include "RodorizWC.h"

#include <Keel/Fatal.h>

namespace Rodoriz {

ConfiguratorRef RodorizWC::rodorizVCProjectConfiguratorFor(RodorizVC&, const RodorizProjectMetadata& project)
{
    Keel::precondition(delegate.get(), "only a delegate knows a project's configurator");
    return delegate->rodorizWCProjectConfiguratorFor(*this, project);
}

void RodorizWC::rodorizVCDidChangeTitle(RodorizVC&, const QString& title, const RodorizProjectMetadata& project)
{
    if (delegate)
        delegate->rodorizWCDidChangeTitle(*this, title, project);
}

void RodorizWC::rodorizVCDeleteProjectFor(RodorizVC&, const RodorizProjectMetadata& project)
{
    if (delegate)
        delegate->rodorizWCDeleteProjectFor(*this, project);
}

void RodorizWC::rodorizVCDidChangeColumnConfiguration(RodorizVC&, const Loom::ColumnConfiguration& layout,
                                                      const QString& viewName)
{
    if (delegate)
        delegate->rodorizWCDidChangeColumnConfiguration(*this, layout, viewName);
}

std::optional<Loom::ColumnConfiguration> RodorizWC::rodorizVCColumnConfigurationForView(RodorizVC&,
                                                                                        const QString& viewName)
{
    return delegate ? delegate->rodorizWCColumnConfigurationForView(*this, viewName) : std::nullopt;
}

void RodorizWC::rodorizVCDidSelect(RodorizVC&, const std::optional<RodorizProjectMetadata>& project)
{
    if (delegate)
        delegate->rodorizWCDidSelect(*this, project);
}

void RodorizWC::rodorizVCDidRequestCreationOfProject(RodorizVC&)
{
    if (delegate)
        delegate->rodorizWCDidRequestCreationOfProject(*this);
}

void RodorizWC::rodorizVCDidRequestOpeningOf(RodorizVC&, const RodorizProjectMetadata& project)
{
    openProject(project);
}

} // namespace Rodoriz
