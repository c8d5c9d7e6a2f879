#pragma once

#include "UtilsPresenting.h"
#include "UtilsProviding.h"

namespace Loom {
class DetailsPopover;
}

namespace OrvUIControls {

/// Shows a provider's utilities: a menu as a context menu, a controller in a popover, of which there is at most one.
/// Once the presenter is gone, no `dismissed` is called.
class UtilsPresenter final : public QObject, public UtilsPresenting {
    Q_OBJECT

public:
    explicit UtilsPresenter(std::shared_ptr<UtilsProviding> provider);
    ~UtilsPresenter() override;

    using UtilsPresenting::presetUtils;
    void presetUtils(const UtilsRequestRef& request, const PositioningView& positioningView, const QEvent* event,
                     std::function<void()> dismissed) override;
    bool canPresentUtils(const UtilsRequestRef& request) const override;

private:
    void showPopover(std::unique_ptr<Loom::ViewController> controller, const PositioningView& positioningView,
                     std::function<void()> dismissed);
    void closePopover();

    std::shared_ptr<UtilsProviding> _provider;
    std::unique_ptr<Loom::DetailsPopover> _popover;
};

} // namespace OrvUIControls
