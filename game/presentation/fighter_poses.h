#pragma once
// Which pose shape the renderer gives each state of the fighters' state machines, and how
// far through that shape a swing is, so the blow the player sees lands while its limb is
// live, whatever the timing of the swing's own events.
#include <string_view>

#include "engine/render/figure_pose.h"

namespace cb {

struct AnimatorState;

PoseClip poseClipForState(std::string_view state);

// `t` (0..1 through `state`) moved so the state's blow, from the event that switches a limb
// on to the one that switches it off, falls in the shape's strike; unchanged for states
// without such events.
float poseTimeForState(const AnimatorState& state, float t);

}  // namespace cb
