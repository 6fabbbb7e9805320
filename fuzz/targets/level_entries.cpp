// The monster entries of the level table ("200_1_3_10", "S_200_201_5", "G_200_200_201_5"): every
// cell and array element of the input, read as the waves and the content check read them.

#include "framework/data/RLevelEntry.h"
#include "fuzz/FuzzTarget.h"

namespace {

void ReadEntry(std::string_view text) {
    const auto entry = Ruvan::RLevelEntry::Parse(text);
    const auto weight = Ruvan::RLevelEntry::ReadWeight(text);
    Ruvan::RLevelEntry::Check(text);
    if (!entry) return;
    fuzz::FuzzEnvironment::Require(weight.has_value(), "an entry that parses has a weight");
    fuzz::FuzzEnvironment::Require(entry->weight == *weight, "both reads give one weight");
}

}  // namespace

STONETOWER_FUZZ_TARGET(input) {
    ReadEntry(input);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= input.size(); ++i) {
        if (i == input.size() || input[i] == ',' || input[i] == '|' || input[i] == '\n') {
            ReadEntry(input.substr(start, i - start));
            start = i + 1;
        }
    }
}
