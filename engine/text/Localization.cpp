/*
 * Merges terms files into one table held by the current runtime and looks texts up in it.
 * LoadTerms parses a file, maps its language columns onto the shared language list and stores each
 * term's texts in that list's order. A lookup finds the term, then picks the text at the position
 * of the language kept in the preferences. This relies on each term having exactly one text,
 * perhaps empty, for each known language.
 */
#include "engine/text/Localization.h"

#include <algorithm>
#include <map>

#include "engine/content/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/text/CsvRows.h"

namespace engine {
namespace {

struct Terms {
    std::vector<std::string> languages;
    // Translations by term, one per language in `languages` order.
    std::map<std::string, std::vector<std::string>, std::less<>> byTerm;
};

Terms& State() {
    return Runtime::Current().Local<Terms>();
}

// The list's size means "not found"; LoadTerms also uses it as the position of the language it is
// about to append.
std::size_t LanguageIndex(const Terms& terms, std::string_view language) {
    for (std::size_t i = 0; i < terms.languages.size(); ++i)
        if (terms.languages[i] == language) return i;
    return terms.languages.size();
}

// A preferred language that no file has falls back to the first one. With no languages at all the
// 0 is not a valid position, so callers must check for that first.
std::size_t CurrentIndex(const Terms& terms) {
    const std::size_t index = LanguageIndex(terms, Localization::GetCurrentLanguage());
    return index < terms.languages.size() ? index : 0;
}

}  // namespace

bool Localization::LoadTerms(std::string_view csv, std::string_view sourceName) {
    const CsvRows parsed = CsvRows::Parse(csv);
    if (!parsed.error.empty()) {
        Log::Error(Format("Terms file {0} cannot be read: {1}", sourceName, parsed.error));
        return false;
    }
    // The first cell heads the term column, so at least one more is needed to name a language.
    if (parsed.rows.empty() || parsed.rows.front().cells.size() < 2) {
        Log::Error(Format("Terms file {0} has no header naming its languages", sourceName));
        return false;
    }
    Terms& terms = State();
    const auto& header = parsed.rows.front().cells;
    // Columns of this file in the order of the known languages; new languages are added.
    std::vector<std::size_t> column;
    // With English and Chinese known, the header "Term,Chinese,French" appends French at position
    // 2 and makes column {1, 2}.
    for (std::size_t c = 1; c < header.size(); ++c) {
        std::size_t index = LanguageIndex(terms, header[c]);
        if (index == terms.languages.size()) {
            terms.languages.push_back(header[c]);
            // Terms loaded earlier get an empty text for the new language; without it a lookup in
            // that language would read past the end of their texts.
            for (auto& [term, texts] : terms.byTerm)
                texts.emplace_back();
        }
        column.push_back(index);
    }
    for (std::size_t r = 1; r < parsed.rows.size(); ++r) {
        const auto& row = parsed.rows[r];
        if (row.cells.size() != header.size()) {
            Log::Error(Format("Terms file {0}, line {1}: {2} cells where the header has {3}", sourceName,
                              row.line, row.cells.size(), header.size()));
            continue;
        }
        const std::string& term = row.cells.front();
        if (term.empty()) {
            Log::Error(Format("Terms file {0}, line {1}: the term is empty", sourceName, row.line));
            continue;
        }
        // An existing entry is left as it is, so a later file cannot add a language to a term
        // already held.
        auto [it, added] = terms.byTerm.try_emplace(term);
        if (!added) {
            Log::Warning(Format("Terms file {0}, line {1}: term {2} is given again; the first one stays",
                                sourceName, row.line, term));
            continue;
        }
        // Languages known from other files but absent from this one stay empty for the term.
        it->second.resize(terms.languages.size());
        for (std::size_t c = 1; c < row.cells.size(); ++c)
            it->second[column[c - 1]] = row.cells[c];
    }
    return true;
}

bool Localization::LoadContentTerms() {
    auto terms = Assets::LoadText(kContentAsset);
    if (terms == nullptr) {
        Log::Warning(Format("No terms asset {0} in the content; texts by term stay empty", kContentAsset));
        return false;
    }
    return LoadTerms(terms->GetText(), terms->GetWhere());
}

// The chosen language survives this, as it lives in the preferences and not in the table.
void Localization::Clear() {
    State() = Terms{};
}

// An empty text in the current language counts as missing; no other language is tried in its
// place.
bool Localization::TryGetTranslation(std::string_view term, std::string& out) {
    const Terms& terms = State();
    auto it = terms.byTerm.find(term);
    if (it == terms.byTerm.end() || terms.languages.empty()) return false;
    const std::string& text = it->second[CurrentIndex(terms)];
    if (text.empty()) return false;
    out = text;
    return true;
}

std::string Localization::GetTranslation(std::string_view term) {
    std::string out;
    // The result can be ignored: on failure the text stays empty, which is the answer for a
    // missing term.
    TryGetTranslation(term, out);
    return out;
}

bool Localization::HasTerm(std::string_view term) {
    const Terms& terms = State();
    return terms.byTerm.find(term) != terms.byTerm.end();
}

std::size_t Localization::TermCount() {
    return State().byTerm.size();
}

std::vector<std::string> Localization::Languages() {
    return State().languages;
}

// Returns the stored name even when no loaded file has that language; the fallback is applied only
// during lookup.
std::string Localization::GetCurrentLanguage() {
    return Preferences::GetString(kLanguagePreference, kDefaultLanguage);
}

bool Localization::SetCurrentLanguage(const std::string& language) {
    const Terms& terms = State();
    // Until terms are loaded the list is empty, so each language is refused.
    if (LanguageIndex(terms, language) == terms.languages.size()) {
        Log::Warning(Format("No terms are given in the language {0}", language));
        return false;
    }
    Preferences::SetString(kLanguagePreference, language);
    return true;
}

}  // namespace engine
