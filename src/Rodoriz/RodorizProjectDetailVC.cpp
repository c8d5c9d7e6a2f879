#include "RodorizProjectDetailVC.h"

#include "RodorizProjectConfigurator.h"

#include <Keel/Fatal.h>
#include <Loom/Font.h>
#include <Loom/ImageView.h>
#include <Loom/Layout.h>
#include <Loom/Separator.h>

namespace Rodoriz {

using namespace Loom;

void RodorizProjectDetailVC::updateUI(const std::optional<Configuration>& previousConfiguration)
{
    Keel::precondition(isViewLoaded(), "The project detail is updated before its view is loaded.");
    _titleLabel->setStringValue(_configuration ? _configuration->project.title : QString());
    if (_configuration)
        _container->showChild(&_configuration->configurator->viewController());
    else if (previousConfiguration)
        _container->removeChild();
}

TextField* RodorizProjectDetailVC::titleLabel()
{
    view();
    return _titleLabel;
}

void RodorizProjectDetailVC::loadView()
{
    _titleLabel = new TextField;
    _titleLabel->setStyle(TextField::Style::Plain);
    _titleLabel->setFont(Fonts::headline());
    _titleLabel->setPlaceholderText(unnamedProjectTitle);
    _titleLabel->setAccessibleName("Project Title");
    _container = new ContainerView;
    _openButton = new Button("Open Project");
    _openButton->setRole(Button::Role::Default);
    auto* icon = new ImageView(Symbol("hammer").icon(Colors::accent()), largeSymbolSize);

    Column{Row{icon, stretched(_titleLabel)},
           space(2 * systemSpacing),
           new Separator,
           space(3 * systemSpacing),
           stretched(_container),
           space(systemSpacing),
           new Separator,
           space(3 * systemSpacing / 2),
           Row{stretch(), _openButton}}
        .spacing(0)
        .margins(systemSpacing)
        .attachTo(setView(new View));
}

void RodorizProjectDetailVC::viewDidLoad()
{
    _titleLabel->setReporting(TextField::Reporting::Always);
    connect(_titleLabel, &TextField::editingEnded, this, [this](const QVariant& value) {
        if (delegate)
            delegate->projectDetailVCDidChangeTitle(*this, value.toString());
    });
    connect(_openButton, &Button::actionTriggered, this, &RodorizProjectDetailVC::openRequested);
    updateUI(std::nullopt);
}

} // namespace Rodoriz
