#pragma once
// Where the player's answer to the advertising consent question is kept. It lives apart
// from the game's preferences on purpose: clearing or resetting progress must never answer
// (or forget) the question on the player's behalf.
#include <filesystem>
#include <memory>
#include <optional>

namespace cb {

class ConsentStore {
 public:
  virtual ~ConsentStore() = default;
  // The answer given in this or an earlier run; nothing if the question was never answered.
  virtual std::optional<bool> load() = 0;
  // False when it could not be kept beyond this run (the reason is logged).
  virtual bool save(bool granted) = 0;
};

// Headless runs and tests without a data folder: the answer lasts as long as the object.
class MemoryConsentStore : public ConsentStore {
 public:
  std::optional<bool> load() override { return answer_; }
  bool save(bool granted) override {
    answer_ = granted;
    return true;
  }

 private:
  std::optional<bool> answer_;
};

inline constexpr const char* kConsentFileName = "ads_consent";

// <dataFolder>/ads_consent, holding "granted" or "denied". Written to a temporary file that
// is flushed to disk and then renamed over the old one, so a crash leaves either answer but
// never half of one. A file holding anything else is moved aside (never deleted) and reads
// as no answer.
class FileConsentStore : public ConsentStore {
 public:
  explicit FileConsentStore(std::filesystem::path dataFolder);

  std::optional<bool> load() override;
  bool save(bool granted) override;

  std::filesystem::path file() const { return folder_ / kConsentFileName; }

 private:
  std::filesystem::path folder_;
  std::optional<bool> answer_;  // what this run knows, even when the disk would not take it
  bool loaded_ = false;
};

// A file store for a data folder, or a memory store when there is none.
std::unique_ptr<ConsentStore> makeConsentStore(const std::optional<std::filesystem::path>& dataFolder);

}  // namespace cb
