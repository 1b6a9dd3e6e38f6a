#pragma once
// The splash: a filling bar, the consent question on the very first start, then the menu.
#include "engine/core/component.h"

namespace cb {

class Image;

class startLoading : public ComponentOf<startLoading> {
 public:
  static constexpr const char* kTypeName = "startLoading";

  Ref<Image> loadingBar;
  ObjectRef PrivacyPanel;

  static constexpr double kPanelDelay = 2.0;
  static constexpr double kSceneDelay = 1.0;
  static constexpr float kFillPerSecond = 0.5f;

  void start() override;
  void update() override;

  void ShowPrivecy();
  void OnAccept();
  void ShowScene();

  static void describe(TypeBuilder<startLoading>& t);
};

}  // namespace cb
