/*
 * Gives the menu tests a sample store, two of its books and a window in which a presenter opens
 * the utilities menu for a property. Tests call present() to look at the menu, or apply() to open
 * it and choose an item.
 */
#pragma once

#include <OrvUIControls/UtilsPresenter.h>
#include <OrvUIControls/UtilsProvider.h>
#include <support/base/SampleStore.h>
#include <support/widgets/Windows.h>

#include <gmock/gmock.h>

namespace Testing {

using Persistence::ObjectList;
using Persistence::ObjectRef;

/// A window in which the utilities of the sample store's objects are presented.
class UtilsFixture : public testing::Test {
protected:
    OrvUIControls::UtilsRequestRef request(const ObjectList& objects, const QString& key) const
    {
        // The property is looked up in the first object's entity, so the list must not be empty.
        return std::make_shared<OrvUIControls::UtilsRequest>(objects, objects.at(0)->entity()->propertyNamed(key));
    }

    void present(const ObjectList& objects, const QString& key)
    {
        presenter->presetUtils(request(objects, key), &view, nullptr, [this] { ++dismissals; });
        // Gives the menu a turn to open before a test reads it.
        turnEventLoop();
    }

    void apply(const ObjectList& objects, const QString& key, const QString& title)
    {
        present(objects, key);
        chooseMenuItem(title);
    }

    SampleStore store;
    ObjectRef fullBook = store.book("The Salt Road");
    ObjectRef bareBook = store.book("Field Notes");
    ObjectList books{fullBook, bareBook};

    QWidget view;
    TestWindow window{view, {300, 200}};
    // Declared after the view and window, and so destroyed before them.
    std::unique_ptr<OrvUIControls::UtilsPresenter> presenter =
        std::make_unique<OrvUIControls::UtilsPresenter>(std::make_shared<OrvUIControls::UtilsProvider>());
    int dismissals = 0;
};

} // namespace Testing
