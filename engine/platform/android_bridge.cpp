/*
 * Nothing here reaches the phone: each request becomes a BridgeCall that is logged and appended to
 * one list in call order. Arguments are flattened to text at once, so a record doesn't depend on
 * the objects passed in. Calls that yield an object take the next number from a shared counter,
 * starting at 1, and a later call on that object carries the same number.
 */
#include "engine/platform/android_bridge.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace cb {
namespace {

// A string keeps its quotes and a missing object has none, so the text "null" and a null object
// stay distinct in the log.
std::string argText(const BridgeArg& arg) {
  if (const auto* s = std::get_if<std::string>(&arg)) return "\"" + *s + "\"";
  const auto& o = std::get<BridgeObject>(arg);
  return o.valid() ? o.className + "#" + std::to_string(o.id) : std::string("null");
}

std::vector<std::string> argTexts(const std::vector<BridgeArg>& args) {
  std::vector<std::string> out;
  out.reserve(args.size());
  for (const auto& a : args) out.push_back(argText(a));
  return out;
}

}  // namespace

AndroidBridge::AndroidBridge(Engine& engine) : log_(engine.log()) {}

AndroidBridge& AndroidBridge::of(Engine& engine) { return engine.service<AndroidBridge>(); }

void AndroidBridge::record(BridgeCall call) {
  // Logged first, because the next line moves the call away.
  log_.info("AndroidBridge: " + call.text());
  calls_.push_back(std::move(call));
}

std::string BridgeCall::text() const {
  std::string joined;
  for (const auto& a : args) {
    // Text from argText is never empty (an empty string still gives two quote marks), so an empty
    // `joined` means the first argument.
    if (!joined.empty()) joined += ", ";
    joined += a;
  }
  const std::string self = className + "#" + std::to_string(object);
  switch (kind) {
    case Kind::Create: return "new " + self + "(" + joined + ")";
    case Kind::Call: return "call " + self + "." + member + "(" + joined + ")";
    case Kind::CallStatic: return "call " + className + "." + member + "(" + joined + ") -> #" + std::to_string(object);
    // Number 0 marks a read that produced no object, so the arrow is left off.
    case Kind::ReadStatic: return "static " + className + "." + member + (object != 0 ? " -> #" + std::to_string(object) : "");
  }
  return {};
}

BridgeObject AndroidBridge::createObject(std::string className, std::vector<BridgeArg> args) {
  BridgeObject made{nextObject_++, std::move(className)};
  record({BridgeCall::Kind::Create, made.className, {}, made.id, argTexts(args)});
  return made;
}

void AndroidBridge::callMethod(const BridgeObject& target, std::string method, std::vector<BridgeArg> args) {
  if (!target.valid()) {
    log_.warning("AndroidBridge: " + method + " called on no object; skipped");
    return;
  }
  record({BridgeCall::Kind::Call, target.className, std::move(method), target.id, argTexts(args)});
}

std::string AndroidBridge::readStaticField(std::string className, std::string field) {
  record({BridgeCall::Kind::ReadStatic, std::move(className), std::move(field), 0, {}});
  return {};
}

BridgeObject AndroidBridge::callStaticMethod(std::string className, std::string method, std::vector<BridgeArg> args,
                                             std::string resultClass) {
  // className is copied here, not moved, because the record below still needs it as the class that
  // was called.
  BridgeObject made{nextObject_++, resultClass.empty() ? className : std::move(resultClass)};
  record({BridgeCall::Kind::CallStatic, std::move(className), std::move(method), made.id, argTexts(args)});
  return made;
}

BridgeObject AndroidBridge::readStaticObject(std::string className, std::string field, std::string objectClass) {
  BridgeObject made{nextObject_++, objectClass.empty() ? className : std::move(objectClass)};
  record({BridgeCall::Kind::ReadStatic, std::move(className), std::move(field), made.id, {}});
  return made;
}

}  // namespace cb
