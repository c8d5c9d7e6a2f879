/*
 * Stacks the store chooser above the model chooser and joins both to the outside. Configurations
 * flow down, where applyConfiguration() splits one into the parts that each chooser takes. Choices
 * flow up as signals and are not stored here, so a dropped model gets its row only when a new
 * configuration brings it.
 */
#include "OrvSetupVC.h"

#include <Loom/Button.h>
#include <Loom/ContainerView.h>
#include <Loom/Label.h>
#include <Loom/Layout.h>

namespace OrvSetup {

using Loom::Button;
using Loom::Row;

namespace {

// The list scrolls within this height, and the stretch at the end of the column takes the space
// left over.
constexpr int modelListHeight = 200;

QWidget* sectionLabel(const QString& title)
{
    auto* label = new Loom::Label(title);
    label->setTextColor(Loom::Colors::secondaryLabel());
    return label;
}

QWidget* containerOf(Loom::ViewController& chooser)
{
    auto* container = new Loom::ContainerView;
    container->showChild(&chooser);
    return container;
}

} // namespace

void OrvSetupVC::loadView()
{
    using Loom::Column;
    using Loom::space;
    using Loom::stretch;
    using Loom::systemSpacing;

    QWidget* store = containerOf(_storeVC);
    QWidget* model = containerOf(_modelVC);
    model->setFixedHeight(modelListHeight);
    // A model can be dropped on the list, but not everyone has a file manager to drag from, or a mouse, and the list
    // takes a click only while it is empty.
    auto* chooseModel = new Button("Choose Model…", [this] { _modelVC.chooseModel(); });
    setView(Column{sectionLabel("Store"), store, space(2 * systemSpacing), sectionLabel("Model"), model,
                   space(systemSpacing), Row{stretch(), chooseModel}, stretch()}
                .margins({0, 0, 0, systemSpacing})
                .makeView());
}

void OrvSetupVC::viewDidLoad()
{
    connect(&_modelVC, &ModelConfigurationVC::fileDropped, this,
            [this](const QUrl& url) { Q_EMIT modelUrlChosen(url); });
    connect(&_modelVC, &ModelConfigurationVC::itemChosen, this, &OrvSetupVC::modelChosen);
    connect(&_storeVC, &StoreConfigurationVC::storeUrlChosen, this, &OrvSetupVC::storeUrlChosen);
}

void OrvSetupVC::applyConfiguration()
{
    // Without a configuration the choosers are cleared: the default has no items, no selected row
    // and no folder.
    const Configuration shown = configuration().value_or(Configuration());
    _storeVC.setStoreUrlItems(shown.storeItems);
    _storeVC.setFileFolder(shown.fileFolder);
    _modelVC.setFileFolder(shown.fileFolder);
    // This can select a row and so emit modelChosen() before it returns. As it comes last, the
    // store and the folders are already up to date by then.
    _modelVC.setConfiguration({{shown.modelItems, shown.selectedModelItemIndex}});
}

} // namespace OrvSetup
