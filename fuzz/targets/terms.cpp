// The localization terms from CSV (term, then one column per language), and their lookups.

#include "engine/core/Runtime.h"
#include "engine/text/Localization.h"
#include "fuzz/FuzzTarget.h"

STONETOWER_FUZZ_TARGET(input) {
    engine::Runtime runtime;
    if (!engine::Localization::LoadTerms(input, "Terms.csv")) return;
    for (const std::string& language : engine::Localization::Languages()) {
        engine::Localization::SetCurrentLanguage(language);
        engine::Localization::GetTranslation("UI_Continue");
    }
    // A second file adds terms and languages to the first.
    engine::Localization::LoadTerms(input, "More.csv");
}
