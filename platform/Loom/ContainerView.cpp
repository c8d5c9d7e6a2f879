#include "ContainerView.h"

#include "Layout.h"
#include "TextField.h"

#include <QApplication>

namespace Loom {
namespace {

void focusFirstControl(QWidget* view)
{
    for (QWidget* widget : QWidgetList{view} + view->findChildren<QWidget*>()) {
        if (widget->focusPolicy() & Qt::TabFocus && widget->isVisible() && widget->isEnabled())
            return widget->setFocus();
    }
}

} // namespace

ContainerView::ContainerView()
{
    Column{}.attachTo(this);
}

ContainerView::~ContainerView()
{
    cancelEditing(this);
    if (ViewController* shown = child())
        shown->view()->setParent(nullptr);
}

void ContainerView::showChild(ViewController* child)
{
    if (child == this->child())
        return;
    endEditing(this);

    // Otherwise Qt would pass the focus on to whatever comes next in the window.
    if (isAncestorOf(QApplication::focusWidget()))
        setFocus();
    QWidget* view = child ? child->view() : nullptr;
    if (ViewController* shown = this->child())
        shown->view()->setParent(nullptr);
    _child = child;
    if (!view)
        return;

    // A layout shows a view that is not hidden in a later turn: as a window, if it has been handed back by then.
    view->hide();
    layout()->addWidget(view);
    view->show();
    if (hasFocus())
        focusFirstControl(view);
}

ViewController* ContainerView::child() const
{
    // Another container may have taken the view since.
    return _child && _child->isViewLoaded() && _child->view()->parentWidget() == this ? _child.data() : nullptr;
}

} // namespace Loom
