#pragma once

#include <Loom/Layout.h>
#include <Loom/ProgressIndicator.h>
#include <Loom/Sheet.h>

namespace Rodoriz {

/// The sheet with a spinning wheel that blocks a window while its project's model is compiled.
/// The window can still be closed, which ends the compile.
class LoadingWindow final : public Loom::Sheet {
public:
    LoadingWindow()
        : Sheet(WindowClosing::Allowed)
    {
        setAccessibleName("Opening Project");
        Loom::Row{Loom::aligned(new Loom::ProgressIndicator, Qt::AlignCenter)}
            .margins(Loom::layoutMargin)
            .attachTo(this)
            ->setSizeConstraint(QLayout::SetFixedSize);
    }
};

} // namespace Rodoriz
