#include "Sheet.h"

#include <Keel/Callback.h>

#include <QApplication>

namespace Loom {

Sheet::Sheet()
{
    setWindowTitle(QApplication::applicationDisplayName());
}

void Sheet::begin(QWidget* view, Completion completion)
{
    _completion = std::move(completion);
    setParent(view ? view->window() : nullptr, Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(view ? Qt::WindowModal : Qt::ApplicationModal);
    show();
}

void Sheet::end(int code)
{
    hide();
    deleteLater();
    Keel::notify(std::exchange(_completion, nullptr), code);
}

} // namespace Loom
