#pragma once

#include "interface/review/shown_shoot.h"
#include "widgets/scroll_view.h"
#include "widgets/stack.h"

namespace velmora {

/// The review form of the model's selected shoot. A locked shoot is shown in full but cannot be edited.
class GroupDetail : public Stack {
public:
    explicit GroupDetail(ImportModel& model);

private:
    Stack& form();
    void followSelection();

    ShownShoot shoot_;
    bool changeExpanded_ = false;
    bool clipsExpanded_ = false;
    QString offsetText_ = "0";
    ScrollView& scroller_;
};

} // namespace velmora
