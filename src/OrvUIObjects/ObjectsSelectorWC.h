#pragma once

#include "ObjectsSelectorVC.h"

#include <Loom/WindowController.h>

namespace OrvUIObjects {

/// The modal window in which the user picks existing objects, with "Cancel" and "OK" below the table.
class ObjectsSelectorWC final : public Loom::WindowController {
public:
    class ModalResponse {
    public:
        static ModalResponse ok(ObjectList objects) { return ModalResponse(std::move(objects)); }
        static ModalResponse cancel() { return ModalResponse(std::nullopt); }

        /// What was selected at "OK", which may be no object at all. Nothing after "Cancel".
        const std::optional<ObjectList>& objects() const { return _objects; }

    private:
        explicit ModalResponse(std::optional<ObjectList> objects)
            : _objects(std::move(objects))
        {}

        std::optional<ObjectList> _objects;
    };

    ObjectsSelectorWC();
    ~ObjectsSelectorWC() override;

    const std::optional<ObjectsSelectorVC::Request>& request() const;
    void setRequest(std::optional<ObjectsSelectorVC::Request> request);

    /// Blocks until the user has answered, and closes the window.
    ModalResponse runSelectorModally();

protected:
    void didCreateWindow(QMainWindow* window) override;

private:
    class ContentController;

    std::unique_ptr<ContentController> _contentVC;
};

} // namespace OrvUIObjects
