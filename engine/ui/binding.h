#pragma once
// A call a widget makes when used: an operation, by name, on a component of a target object,
// reached through the operation registry so scenes can wire widgets to any component.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/value.h"

namespace cb {

class LogBook;

struct ButtonBinding {
  ObjectRef target;
  // A component type name on the target. "GameObject" reaches the object itself, whose one
  // operation is SetActive(bool): menus mostly show and hide panels.
  std::string component;
  std::string operation;
  ValueList args;
};

// One binding, with `extra` (if any) appended to its arguments. False, with a reason naming
// the target and operation, when the target is gone, lacks the component, or the call fails.
bool callBinding(const ButtonBinding& binding, const Value* extra, std::string& error);

// Every binding in order, also after one has failed (one broken wire should not cut the
// others). Each failure is logged as a warning that starts with `owner`, in `book` (the
// widget's engine's; null only for a widget on no object, which belongs to no engine);
// false, with the first failure as the reason, if any failed.
bool runBindings(const std::vector<ButtonBinding>& bindings, const Value* extra, std::string_view owner,
                 LogBook* book, std::string& error);

// Bindings are fields like any other: scripts read them as [target, component, operation,
// args], and a copied template's bindings point at the copy's own objects.
template <>
constexpr bool holdsRefs<ButtonBinding>() {
  return true;
}
template <>
Value toValue<ButtonBinding>(const ButtonBinding& binding);
template <>
void remapMember<ButtonBinding>(ButtonBinding& binding, const RefRemap& remap);

}  // namespace cb
