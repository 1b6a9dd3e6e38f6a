#pragma once
// Which heroes the player owns. Each of the three pickers saves what it sells under its own
// keys ("PlayerLock" + index in the hero store, "PurchasedCar" + index in the showroom, "P"
// + card name in the carousel) and keeps doing so; a hero bought in any of them is owned in
// all of them, so every picker asks here.
#include <string>

namespace cb {

class PreferenceStore;

// The carousel names its cards "1".."6" after the heroes 0..5, so hero i's card key is "P"
// + (i + 1).
std::string heroCardName(int heroIndex);

// True for hero 0 (every picker gives it away) and for a hero any picker has sold; false
// for a negative index.
bool heroOwned(const PreferenceStore& store, int heroIndex);

}  // namespace cb
