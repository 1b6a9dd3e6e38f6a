#pragma once
// The consent gate: asks once, counts the app's launches and opens "HomeScene".
#include <string>

#include "engine/core/component.h"

namespace cb {

class testGdpr : public ComponentOf<testGdpr> {
 public:
  static constexpr const char* kTypeName = "testGdpr";

  ObjectRef Gdpr;
  std::string linkPrivacy;
  int appStartedNumber = 0;
  std::string sceneToLoad;
  float myProgress = 0.0f;

  static constexpr float kProgressEnd = 5.0f;
  static constexpr float kProgressStep = 0.05f;
  static constexpr double kStepSeconds = 0.025;

  void start() override;

  void AcceptPrivacy();
  void privacylinkopen();
  void loadscenes();

  static void describe(TypeBuilder<testGdpr>& t);

 private:
  Sequence closingWait();
  bool counted_ = false;
};

}  // namespace cb
