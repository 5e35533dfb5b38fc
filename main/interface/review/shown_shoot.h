#pragma once

#include "model/import_model.h"
#include "widgets/live.h"

namespace velmora {

/// The shoot that the review form shows, found anew in the model at every use. Once it has left the model it reads as
/// an empty shoot and takes no writes.
class ShownShoot {
public:
    explicit ShownShoot(ImportModel& model) : model(model) {}
    ShownShoot(const ShownShoot&) = delete;
    ShownShoot& operator=(const ShownShoot&) = delete;

    ImportModel& model;
    Uuid id;

    const ShootGroup& operator*() const {
        const ShootGroup* shoot = model.shoot(id);
        return shoot ? *shoot : gone_;
    }
    const ShootGroup* operator->() const { return &**this; }

    ShootSummary summary() const { return model.summary(**this); }
    bool locked() const { return model.busy() || isLocked(**this); }
    Condition editable() const {
        return [this] { return !locked(); };
    }

    /// Does nothing while the shoot is locked.
    void edit(const std::function<void(ShootGroup&)>& change) const {
        if (!locked())
            model.editShoot(id, change);
    }

    template <class T>
    Binding<T> binding(T ShootGroup::*field) const {
        return {[this, field] { return (**this).*field; },
            [this, field](T value) { edit([&](ShootGroup& shoot) { shoot.*field = std::move(value); }); }};
    }

private:
    const ShootGroup gone_;
};

} // namespace velmora
