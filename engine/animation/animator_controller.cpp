/*
 * Linear name lookups that turn a parameter or state name into its index in the controller's
 * vectors; the first match wins and an unknown name gives nullopt.
 */
#include "engine/animation/animator_controller.h"

namespace cb {

std::optional<std::size_t> AnimatorController::parameterIndex(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> AnimatorController::stateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return i;
  }
  return std::nullopt;
}

}  // namespace cb
