#pragma once

#include <Loom/ViewController.h>

namespace Rodoriz {

/// Supplies the setup view of one project, which the picker's detail pane embeds.
class RodorizProjectConfigurator : public QObject {
    Q_OBJECT

public:
    ~RodorizProjectConfigurator() override = default;

    /// Owned by the configurator.
    virtual Loom::ViewController& viewController() = 0;

    /// Why the project, as it is set up now, cannot be opened; nothing when it may be.
    virtual std::optional<QString> reasonItCannotOpen() { return std::nullopt; }

Q_SIGNALS:
    /// After a change that may change that reason.
    void setupChanged();
};

} // namespace Rodoriz
