/*
 * Turns stored bindings into calls on live objects. runBindings walks a widget's list and hands
 * each entry to callBinding, which resolves the target, appends the extra argument and calls
 * either the object itself or one of its components. A failure at any step becomes a false result
 * with a reason, so the rest of the list still runs.
 */
#include "engine/ui/binding.h"

#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace cb {
namespace {

std::string describeBinding(const ButtonBinding& b) {
  const GameObject* target = b.target.get();
  return (target ? target->path() : std::string("<missing>")) + "." + b.component + "." + b.operation;
}

bool callOnObject(GameObject& target, const ButtonBinding& b, const ValueList& args, std::string& error) {
  if (b.operation != "SetActive") {
    error = "GameObject has no operation " + b.operation;
    return false;
  }
  // Exactly one argument is taken: a binding that already stores true and also receives an extra
  // value has two, and is refused.
  const auto on = args.size() == 1 ? args[0].asBool() : std::nullopt;
  if (!on) {
    error = "SetActive expects one true/false argument";
    return false;
  }
  target.setActive(*on);
  return true;
}

}  // namespace

bool callBinding(const ButtonBinding& b, const Value* extra, std::string& error) {
  std::string reason;
  GameObject* target = b.target.get();
  bool ok = false;
  // An object waiting to be destroyed can still resolve, but counts as gone.
  if (!target || target->isDestroyPending()) {
    reason = "the target object is gone";
  } else {
    // A copy, so the extra value is not left in the binding for the next call.
    ValueList args = b.args;
    if (extra) args.push_back(*extra);
    // Operations run game code: whatever it throws ends this call, not the caller.
    try {
      if (b.component == "GameObject") {
        ok = callOnObject(*target, b, args, reason);
      } else if (Component* c = target->getComponent(b.component)) {
        ok = c->callOperation(b.operation, args, reason);
      } else {
        reason = "the target has no " + b.component;
      }
    } catch (const std::exception& e) {
      ok = false;
      reason = std::string("it threw: ") + e.what();
    } catch (...) {
      ok = false;
      reason = "it threw";
    }
  }
  if (!ok) error = describeBinding(b) + ": " + reason;
  return ok;
}

bool runBindings(const std::vector<ButtonBinding>& bindings, const Value* extra, std::string_view owner,
                 LogBook* book, std::string& error) {
  bool allOk = true;
  for (const ButtonBinding& b : bindings) {
    std::string reason;
    if (callBinding(b, extra, reason)) continue;
    const std::string line = std::string(owner) + ": binding " + reason;
    if (book) {
      book->warning(line);
    } else {
      Log::warning(line);
    }
    // Only the first reason reaches the caller, while each failure is logged; error stays
    // untouched when all succeed.
    if (allOk) error = reason;
    allOk = false;
  }
  return allOk;
}

template <>
Value toValue<ButtonBinding>(const ButtonBinding& b) {
  return Value(ValueList{Value(b.target.id()), Value(b.component), Value(b.operation), Value(b.args)});
}

template <>
void remapMember<ButtonBinding>(ButtonBinding& b, const RefRemap& remap) {
  remapMember(b.target, remap);
}

}  // namespace cb
