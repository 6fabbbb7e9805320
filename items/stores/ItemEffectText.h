#pragma once

#include <string>

namespace Ruvan {

struct RItemDataData;

// The short list of an item's effects under its name and description in the item pop-ups: the
// second description, health and mana as numbers, the other stats as rows of up to five symbols
// (arrows, stars), negative effects in red. Built from the item's table row alone, every word
// through the localization terms.
class ItemEffectText {
  public:
    static constexpr const char* kNewLine = "\r\n";
    static constexpr const char* kRedOpen = "<color=red>";
    static constexpr const char* kRedClose = "</color>";
    static constexpr const char* kUp = "\xE2\x96\xB2";          // ▲
    static constexpr const char* kDown = "\xE2\x96\xBC";        // ▼
    static constexpr const char* kStar = "\xE2\x98\x85";        // ★
    static constexpr const char* kHollowStar = "\xE2\x98\x86";  // ☆
    // The item class of shields and the item with a fixed point of defence.
    static constexpr int kShieldClass = 60;
    static constexpr int kDefenseItem = 20501;

    // The lines that apply, joined by "\r\n"; the empty text when none does.
    static std::string Build(const RItemDataData& row);

    // `symbol` written `count` times; nothing for a count of 0 or less.
    static std::string Repeat(const char* symbol, int count);
};

}  // namespace Ruvan
