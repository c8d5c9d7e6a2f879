#pragma once

#include "Forward.h"

#include <Loom/ViewController.h>

namespace OrvUIInspector {

/// An entity's name and its place in the inheritance tree, in a grid.
class EntityVC final : public Loom::ViewController {
public:
    explicit EntityVC(const NSEntityDescription* entity)
        : _entity(entity)
    {}

protected:
    void loadView() override;

private:
    const NSEntityDescription* _entity;
};

} // namespace OrvUIInspector
