#pragma once
// The game's calls into the phone's own code (sharing, the review prompt, ...). Off the
// phone nothing is there to answer, so every call is recorded and logged instead; objects
// are numbered stand-ins and static fields read as empty. Each engine has its own record
// (AndroidBridge::of).
#include <string>
#include <variant>
#include <vector>

namespace cb {

struct BridgeObject {
  int id = 0;  // 0: no object
  std::string className;
  bool valid() const { return id != 0; }
};

using BridgeArg = std::variant<std::string, BridgeObject>;

struct BridgeCall {
  enum class Kind { Create, Call, CallStatic, ReadStatic };
  Kind kind = Kind::Call;
  std::string className;
  std::string member;  // method or field; empty for Create
  int object = 0;      // the object made (Create) or called on (Call)
  std::vector<std::string> args;  // strings quoted, objects as Class#id

  // One line, e.g. `call android.content.Intent#1.putExtra("android.intent.extra.TEXT", "hi")`.
  std::string text() const;
};

class Engine;
class LogBook;

class AndroidBridge {
 public:
  explicit AndroidBridge(Engine& engine);
  static AndroidBridge& of(Engine& engine);

  BridgeObject createObject(std::string className, std::vector<BridgeArg> args = {});
  // A call on no object is refused with a warning and not recorded.
  void callMethod(const BridgeObject& target, std::string method, std::vector<BridgeArg> args = {});
  std::string readStaticField(std::string className, std::string field);
  // A static method that answers with an object, and a static field that holds one; off
  // the phone each answer is a numbered stand-in.
  BridgeObject callStaticMethod(std::string className, std::string method, std::vector<BridgeArg> args = {},
                                std::string resultClass = {});
  BridgeObject readStaticObject(std::string className, std::string field, std::string objectClass = {});

  const std::vector<BridgeCall>& calls() const { return calls_; }

 private:
  void record(BridgeCall call);

  LogBook& log_;
  std::vector<BridgeCall> calls_;
  int nextObject_ = 1;
};

}  // namespace cb
