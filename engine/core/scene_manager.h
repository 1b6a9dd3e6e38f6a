#pragma once
// Scenes by name and by position in the scene list. A load takes effect at the end of the
// frame: objects not marked to survive go (with their sequences and calls), the scene's
// builder runs, and the new components are all created before any of them starts.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

class World;

// An asynchronous load as its caller watches it. Every load ends with isDone: either the
// scene was built (failed false, progress 1) or it never will be (failed true, with why),
// so a loading screen waiting on isDone always moves on.
struct AsyncLoad {
  float progress = 0.0f;  // 0 .. 1
  bool isDone = false;
  bool failed = false;
  std::string error;  // why it failed
};

class SceneManager {
 public:
  using Builder = std::function<void(World&)>;

  explicit SceneManager(World& world) : world_(world) {}

  // Adds the scene at the next position of the scene list.
  void registerScene(std::string name, Builder builder);
  bool hasScene(std::string_view name) const;
  std::optional<int> indexOf(std::string_view name) const;
  std::optional<std::string> nameAt(int index) const;
  std::size_t sceneCount() const { return scenes_.size(); }

  // False (with a log line) for an unknown name or position; the current scene stays.
  bool load(std::string_view name);
  bool load(int index);
  std::shared_ptr<const AsyncLoad> loadAsync(std::string_view name);
  std::shared_ptr<const AsyncLoad> loadAsync(int index);

  const std::string& activeScene() const { return active_; }
  bool loadPending() const { return pending_.has_value(); }
  int loadsCompleted() const { return loadsCompleted_; }

  // Called by the engine at the end of every frame.
  void applyPendingLoad();
  // Loads at once, outside the frame (start-up and tests).
  bool loadNow(std::string_view name);

 private:
  struct Entry {
    std::string name;
    Builder builder;
  };
  struct Pending {
    int index;
    std::shared_ptr<AsyncLoad> async;
  };
  void build(int index);
  // Ends a pending asynchronous load that will not happen, say because another load took its place.
  void dropPending(const std::string& why);

  World& world_;
  std::vector<Entry> scenes_;
  std::optional<Pending> pending_;
  std::string active_;
  int loadsCompleted_ = 0;
};

}  // namespace cb
