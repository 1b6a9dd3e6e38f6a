#pragma once
// A reward button says what it paid: for a moment its label reads "+1000 coins", then its
// own words come back (or, for an offer the payment used up, the button goes).
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace cb {

class RewardNote : public ComponentOf<RewardNote> {
 public:
  static constexpr const char* kTypeName = "RewardNote";
  static constexpr double kSeconds = 2.0;  // real time: it reads the same under any time scale

  void onDisable() override;

  void Paid(int coins);
  void PaidAndGone(int coins);
  bool showing() const { return showing_; }

  static std::string noteText(int coins);
  static void describe(TypeBuilder<RewardNote>& t);

 private:
  Sequence note(int coins, bool thenGone);

  std::string words_;  // the label's own words while the note shows
  bool showing_ = false;
};

// Every button that asks `payer` for `operation` (a button of a reward that was just paid)
// says what it paid. The note is put on the button the first time; a button without a
// label, or none at all, is left alone.
void notePaid(const Component& payer, std::string_view operation, int coins, bool thenGone = false);

}  // namespace cb
