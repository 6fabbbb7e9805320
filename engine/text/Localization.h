#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Texts shown to the player, by term, in the player's language. Terms come from CSV files whose
// header row names the languages ("Term,English,Chinese"); the language is kept in the
// preference "Language" (default English, the first language column when that is absent).
// A term that is missing, or whose translation is empty, translates to the empty text.
class Localization {
  public:
    static constexpr const char* kLanguagePreference = "Language";
    static constexpr const char* kDefaultLanguage = "English";

    // Adds the terms of one file; a bad row is logged with the file and line and skipped, and a
    // term given twice keeps its first translations. False when the text cannot be read at all.
    static bool LoadTerms(std::string_view csv, std::string_view sourceName);
    // The terms of the content: the text asset "Terms" (Configs) of the opened bundles. False, with
    // a warning, when no bundle has one.
    static bool LoadContentTerms();
    static constexpr const char* kContentAsset = "Terms";
    static void Clear();

    static std::string GetTranslation(std::string_view term);
    // False, leaving `out` alone, when the term is missing or its translation is empty.
    static bool TryGetTranslation(std::string_view term, std::string& out);
    // Whether the term is in any loaded file, translated or not.
    static bool HasTerm(std::string_view term);
    static std::size_t TermCount();

    static std::vector<std::string> Languages();
    static std::string GetCurrentLanguage();
    // Stored in the preferences; a language no file has is refused with a warning.
    static bool SetCurrentLanguage(const std::string& language);
};

}  // namespace engine
