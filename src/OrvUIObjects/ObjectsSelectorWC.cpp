/*
 * Wraps the selector in a dialog window and turns the button pressed into a response. The
 * constructor builds the window, so request and focus can be set before the modal run. Each button
 * ends that run with its own code, and runSelectorModally() translates the code and collects the
 * selection.
 */
#include "ObjectsSelectorWC.h"

#include <Loom/Button.h>
#include <Loom/ContainerView.h>
#include <Loom/Layout.h>
#include <Loom/Separator.h>

#include <QMainWindow>
#include <QScreen>

namespace OrvUIObjects {

namespace {

constexpr int cancelCode = 0;
constexpr int okCode = 1;
constexpr QSize minimumWindowSize(400, 800);
constexpr QSize initialWindowSize(900, 800);
/// What a window manager adds around the window.
constexpr QMargins frameAllowance(8, 40, 8, 8);

} // namespace

// Places the selector's view above a row of buttons. The button pointers stay null until
// viewDidLoad() has run.
class ObjectsSelectorWC::ContentController final : public Loom::ViewController {
public:
    ObjectsSelectorVC selectorVC;
    // Owned by the view, once it has loaded.
    Loom::Button* ok = nullptr;
    Loom::Button* cancel = nullptr;

protected:
    void viewDidLoad() override
    {
        using Loom::Button;
        using Loom::Column;
        using Loom::ContainerView;
        using Loom::Row;
        using Loom::Separator;
        using Loom::stretch;
        using Loom::stretched;
        using Loom::systemSpacing;
        using Loom::ViewController;

        ViewController::viewDidLoad();
        auto* container = new ContainerView;
        cancel = new Button("Cancel");
        cancel->setRole(Button::Role::Cancel);
        ok = new Button("OK");
        ok->setRole(Button::Role::Default);
        Column{stretched(container), new Separator, Row{stretch(), cancel, ok}.margins(systemSpacing)}
            .spacing(0)
            .attachTo(view());
        container->showChild(&selectorVC);
    }
};

ObjectsSelectorWC::ObjectsSelectorWC()
    : _contentVC(std::make_unique<ContentController>())
{
    // Asked for in the body, when the content controller that didCreateWindow() uses already
    // exists.
    window();
}

ObjectsSelectorWC::~ObjectsSelectorWC() = default;

const std::optional<ObjectsSelectorVC::Request>& ObjectsSelectorWC::request() const
{
    return _contentVC->selectorVC.request();
}

void ObjectsSelectorWC::setRequest(std::optional<ObjectsSelectorVC::Request> request)
{
    // The title reads the entity before the request is moved away in the next statement.
    window()->setWindowTitle(request ? QString("Select %1").arg(request->entity->name()) : QString());
    _contentVC->selectorVC.setRequest(std::move(request));
}

ObjectsSelectorWC::ModalResponse ObjectsSelectorWC::runSelectorModally()
{
    _contentVC->selectorVC.view()->setFocus();
    // The selection is read before the window closes. Any code other than okCode counts as
    // "Cancel".
    auto response =
        runModal() == okCode ? ModalResponse::ok(_contentVC->selectorVC.selectedObjects()) : ModalResponse::cancel();
    close();
    return response;
}

void ObjectsSelectorWC::didCreateWindow(QMainWindow* window)
{
    WindowController::didCreateWindow(window);
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);
    // Keeps the window and its frame on a small screen. With 1366 by 768 available, the room is
    // 1350 by 720, so the minimum becomes 400 by 720 and the initial size 900 by 720.
    const QSize room = window->screen()->availableSize().shrunkBy(frameAllowance);
    window->setMinimumSize(minimumWindowSize.boundedTo(room));
    window->resize(initialWindowSize.boundedTo(room));
    setContentViewController(_contentVC.get());
    // Must follow setContentViewController(), because the buttons are made when the content's view
    // loads.
    connect(_contentVC->ok, &Loom::Button::actionTriggered, this, [this] { stopModal(okCode); });
    connect(_contentVC->cancel, &Loom::Button::actionTriggered, this, [this] { stopModal(cancelCode); });
}

} // namespace OrvUIObjects
