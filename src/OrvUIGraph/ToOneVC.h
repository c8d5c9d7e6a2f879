#pragma once

#include "ContextChangesConsuming.h"
#include "HasGraphRequest.h"
#include "ObjectGraphRequest.h"

#include <Keel/Callback.h>
#include <Loom/ContainerView.h>
#include <OrvUIControls/UtilsPresenting.h>

namespace OrvUIObject {
class ObjectController;
}

namespace OrvUIGraph {

/// The page of a to-one relationship: the editor of the related object, or a placeholder while there is none.
class ToOneVC final : public Loom::ViewController, public ContextChangesConsuming, public HasGraphRequest {
public:
    ToOneVC();
    ~ToOneVC() override;

    Keel::Weak<OrvUIControls::UtilsPresenting> utilsPresenter;

    /// These two come with the object that is shown.
    std::function<void(const NSRelationshipDescription*, const ObjectRef&)> onRelationship;
    Keel::Callback<void(const ObjectRef&, const NSFetchedPropertyDescription*)> onFetchedProperty;
    /// One of these three is called at every update.
    std::function<void()> onWillShowObject;
    std::function<void()> onWillShowPlaceholder;
    std::function<void()> onWillShowNothing;
    /// The placeholder's select button, with the request's object and relationship.
    std::function<void(const ObjectRef&, const NSRelationshipDescription*)> onWantsPicker;

    const ToOneRequestRef& request() const { return _request; }
    void setRequest(ToOneRequestRef request);
    GraphRequestRef graphRequest() const override { return _request; }

    void contextDidChange(const CoreDataChanges&) override { update(); }
    void contextDidSave(const CoreDataChanges&) override { update(); }

protected:
    void loadView() override;
    void viewDidLoad() override { update(); }

private:
    void update();
    void showNothing();
    void showPlaceholder();
    void show(const ObjectRef& object, const NSEntityDescription* entity);
    void dropObjectController();

    std::unique_ptr<Loom::ViewController> makePlaceholder();
    std::unique_ptr<OrvUIObject::ObjectController> makeObjectController();

    ToOneRequestRef _request;
    /// What edits go into. It trails the request's related object until the next update.
    ObjectRef _shownObject;
    std::unique_ptr<OrvUIObject::ObjectController> _objectController;
    std::unique_ptr<Loom::ViewController> _placeholder;
    Loom::ContainerView* _container = nullptr; // The view.
};

} // namespace OrvUIGraph
