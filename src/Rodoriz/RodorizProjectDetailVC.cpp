#include "RodorizProjectDetailVC.h"

#include "RodorizProjectConfigurator.h"

#include <Keel/Fatal.h>
#include <Loom/Font.h>
#include <Loom/ImageView.h>
#include <Loom/Layout.h>
#include <Loom/PlainText.h>
#include <Loom/Separator.h>

#include <QScrollArea>

namespace Rodoriz {

namespace Colors = Loom::Colors;
namespace Fonts = Loom::Fonts;
using Loom::Button;
using Loom::Column;
using Loom::ContainerView;
using Loom::ImageView;
using Loom::Label;
using Loom::largeSymbolSize;
using Loom::plainToolTip;
using Loom::Row;
using Loom::Separator;
using Loom::space;
using Loom::stretched;
using Loom::Symbol;
using Loom::systemSpacing;
using Loom::TextField;
using Loom::TextStyle;
using Loom::View;

namespace {

/// At a large scale the pane can be shorter than the project's setup: the setup scrolls then, so that the window
/// still fits the screen.
QWidget* scrolling(QWidget* content)
{
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(content);
    // The pane's own background shows through, as it did without scrolling.
    content->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

} // namespace

void RodorizProjectDetailVC::updateUI(const std::optional<Configuration>& previousConfiguration)
{
    Keel::precondition(isViewLoaded(), "The project detail is updated before its view is loaded.");
    _titleLabel->setStringValue(_configuration ? _configuration->project.title : QString());
    if (_configuration) {
        _container->showChild(&_configuration->configurator->viewController());
        disconnect(_setupChanges);
        _setupChanges = connect(_configuration->configurator.get(), &RodorizProjectConfigurator::setupChanged, this,
                                &RodorizProjectDetailVC::updateOpenButton);
    } else if (previousConfiguration) {
        _container->removeChild();
    }
    updateOpenButton();
}

// Like any action that can only fail, opening is offered only once the project is set up, and the button says why not.
void RodorizProjectDetailVC::updateOpenButton()
{
    const auto reason = _configuration ? _configuration->configurator->reasonItCannotOpen() : std::nullopt;
    _openButton->setEnabled(!reason);
    _openButton->setToolTip(reason ? plainToolTip(*reason) : QString());
    _openButton->setAccessibleDescription(reason.value_or(QString()));
    // Its first sentence is in sight; the tool tip has the rest.
    _reasonLabel->setText(reason ? reason->section(u'\n', 0, 0) : QString());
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
    _reasonLabel = new Label({}, Fonts::textStyle(TextStyle::Callout));
    _reasonLabel->setTextColor(Colors::secondaryLabel());
    _reasonLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* icon = new ImageView(Symbol("hammer").icon(Colors::accent()), largeSymbolSize);
    auto* content = new View;

    Column{Row{icon, stretched(_titleLabel)}, space(2 * systemSpacing), new Separator, space(3 * systemSpacing),
           stretched(_container)}
        .spacing(0)
        .margins({systemSpacing, systemSpacing, systemSpacing, 0})
        .attachTo(content);
    // Below what scrolls, so that the way on is always in sight.
    QWidget* footer = Column{space(systemSpacing), new Separator, space(3 * systemSpacing / 2),
                             Row{stretched(_reasonLabel), _openButton}}
                          .spacing(0)
                          .margins({systemSpacing, 0, systemSpacing, systemSpacing})
                          .makeView();
    setView(Column{stretched(scrolling(content)), footer}.spacing(0).makeView());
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
