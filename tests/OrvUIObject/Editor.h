/*
 * Puts an ObjectGroupController into a window over a sample store and lets tests configure it,
 * find rows by property name and reach the controls in them. edit sets a selection and turns the
 * event loop, so the rows can be read as soon as it returns. Later changes of the context set the
 * current configuration again, which brings the rows up to date with the objects.
 */
#pragma once

#include <OrvUIControls/UtilsPresenter.h>
#include <OrvUIControls/UtilsProvider.h>
#include <OrvUIObject/ItemView.h>
#include <OrvUIObject/ObjectGroupController.h>
#include <support/base/SampleStore.h>
#include <support/widgets/Finding.h>
#include <support/widgets/Input.h>
#include <support/widgets/Windows.h>

#include <gmock/gmock.h>

namespace Testing {

using Persistence::ObjectList;
using Persistence::ObjectRef;

/// The editor of a selection in a window, configured anew after each change of the context as the inspector does it.
class Editor : public testing::Test {
protected:
    // Passes a plain pointer; the fixture keeps the ownership, and a test may reset the presenter
    // early.
    Editor() { controller.utilsPresenter = presenter.get(); }

    /// With the named properties of the first object's entity.
    void edit(const ObjectList& objects, const QStringList& names)
    {
        // The first object supplies the entity, so the list must not be empty.
        const auto* entity = objects.at(0)->entity();
        OrvUIObject::Properties properties;
        for (const auto& name : names)
            properties.push_back(entity->propertyNamed(name));
        controller.setConfiguration({{objects, entity, properties}});
        turnEventLoop();
    }

    std::vector<OrvUIObject::ItemView*> rows() { return findAll<OrvUIObject::ItemView>(controller.view()); }

    OrvUIObject::ItemView* row(const QString& name)
    {
        for (auto* row : rows()) {
            if (row->configuration().item.property()->name() == name)
                return row;
        }
        // A missing row throws, so the helpers below never search in a null row. errorMark can
        // still be null, for a row without errors.
        throw std::runtime_error("no row for " + name.toStdString());
    }

    QWidget* control(const QString& name) { return row(name)->control(); }
    QWidget* utilsButton(const QString& name) { return findByAccessibleName(row(name), "Utilities"); }
    QWidget* errorMark(const QString& name) { return findByAccessibleName(row(name), "Validation Errors"); }

    // The store comes first because the members below are initialised from it. Destruction runs
    // the other way, so the window and controller go before presenter and store.
    SampleStore store;
    ObjectRef salt = store.book("The Salt Road");
    ObjectRef winter = store.book("Winter Orchard");
    ObjectRef tides = store.book("A Map of Tides");

    std::unique_ptr<OrvUIControls::UtilsPresenter> presenter =
        std::make_unique<OrvUIControls::UtilsPresenter>(std::make_shared<OrvUIControls::UtilsProvider>());
    OrvUIObject::ObjectGroupController controller;
    TestWindow window{controller, {320, 600}};

private:
    // As the last member it is destroyed first, before the controller its callback uses.
    Keel::Subscription _changes = store.context()->didChangeObjects().subscribe(
        [this](const auto&) { controller.setConfiguration(controller.configuration()); });
};

} // namespace Testing
