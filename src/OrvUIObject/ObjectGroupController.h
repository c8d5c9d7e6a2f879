#pragma once

#include "ObjectController.h"

#include <Keel/Weak.h>
#include <OrvUIControls/UtilsPresenting.h>

namespace Loom {
class ContainerView;
}

namespace OrvUIObject {

/// The editor of a selection: it shows several objects of one entity as one, and writes each edit into all of them.
/// Not a configured controller: a configuration is compared with the one before, and shown without a view.
class ObjectGroupController final : public Loom::ViewController {
    Q_OBJECT

public:
    struct Configuration {
        ObjectList objects;
        const NSEntityDescription* entity = nullptr;
        /// In the order of the rows.
        Properties properties;
    };

    /// Asked when a configuration is set, so set it first.
    Keel::Weak<OrvUIControls::UtilsPresenting> utilsPresenter;

    const std::optional<Configuration>& configuration() const { return _configuration; }
    /// Reads the objects anew, so set it again whenever they have changed. A text that is being typed stays while the
    /// objects are the same, and goes into the old ones when they are not.
    void setConfiguration(std::optional<Configuration> configuration);

Q_SIGNALS:
    /// Kept for the host: edits are written into the objects and reported by their context, so this never comes.
    void changed(const OrvUIObject::Change& change);
    void relationshipChosen(const OrvUIObject::NSRelationshipDescription* relationship);
    void fetchedPropertyChosen(const OrvUIObject::NSFetchedPropertyDescription* property);

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    ObjectList objects() const;
    void updateUi();
    void write(const Change& change) const;
    bool hasUtils(const NSPropertyDescription* property) const;
    void showUtils(const NSPropertyDescription* property, QWidget* view, std::function<void()> dismissed) const;

    std::optional<Configuration> _configuration;
    /// Of the objects of the configuration, from which the next one of the same objects is made.
    OrvKit::UnifiedObjectRef _unifiedObject;
    ObjectController _objectController;
    Loom::ContainerView* _container = nullptr; // The view.
};

} // namespace OrvUIObject
