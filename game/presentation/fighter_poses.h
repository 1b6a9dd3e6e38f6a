#pragma once
// Which pose shape the renderer gives each state of the fighters' state machines.
#include <string_view>

#include "engine/render/figure_pose.h"

namespace cb {

PoseClip poseClipForState(std::string_view state);

}  // namespace cb
