/*
 * Puts a passing note on reward buttons and gives their labels back afterwards. notePaid looks for
 * buttons whose click calls the paid operation and hands each to a RewardNote on the same object,
 * which runs a timed sequence over the label. The sequence and onDisable share the saved words and
 * a flag that tells whether the label now holds the note instead of its own words.
 */
#include "game/services/reward_note.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace cb {
namespace {

Text* labelOf(const GameObject& button) { return button.getComponentInChildren<Text>(true); }

}  // namespace

std::string RewardNote::noteText(int coins) { return "+" + std::to_string(coins) + " coins"; }

void RewardNote::Paid(int coins) {
  // The earlier wait must end first: a payment one second into a note would otherwise lose its
  // text a second later, when the first wait put the words back.
  stopSequences();
  startSequence(note(coins, false));
}

void RewardNote::PaidAndGone(int coins) {
  stopSequences();
  startSequence(note(coins, true));
}

// Hidden mid-note (its panel closed), the button keeps its own words for next time.
void RewardNote::onDisable() {
  if (!showing_) return;
  showing_ = false;
  if (Text* label = labelOf(gameObject())) label->setText(words_);
}

Sequence RewardNote::note(int coins, bool thenGone) {
  Text* label = labelOf(gameObject());
  if (!label) co_return;
  // A second payment while the note shows keeps the label's own words, not the note.
  if (!showing_) words_ = label->text;
  showing_ = true;
  label->setText(noteText(coins));
  co_await waitRealtime(kSeconds);
  // Cleared before the button goes, so an onDisable run by the switch-off returns at once.
  showing_ = false;
  if (Text* again = labelOf(gameObject())) again->setText(words_);
  if (thenGone) gameObject().setActive(false);
}

void RewardNote::describe(TypeBuilder<RewardNote>& t) {
  t.op("Paid", &RewardNote::Paid).op("PaidAndGone", &RewardNote::PaidAndGone).getter("showing", [](const RewardNote& n) {
    return n.showing();
  });
}

void notePaid(const Component& payer, std::string_view operation, int coins, bool thenGone) {
  const ObjectRef target = payer.object();
  const std::string_view kind = payer.type().name;
  for (Button* b : payer.gameObject().world().findComponents<Button>(true)) {
    bool asks = false;
    for (const ButtonBinding& binding : b->onClick) {
      // Target, component and operation must all match; two matching bindings on a button still
      // give one note.
      asks = asks || (binding.target == target && binding.component == kind && binding.operation == operation);
    }
    if (!asks || !labelOf(b->gameObject())) continue;
    RewardNote* note = b->gameObject().getComponent<RewardNote>();
    if (!note) note = &b->gameObject().addComponent<RewardNote>();
    thenGone ? note->PaidAndGone(coins) : note->Paid(coins);
  }
}

}  // namespace cb
