/*
 * Loads translation terms from CSV text and checks lookups, language choice, faulty rows and the
 * merging of several files. Each load adds to the terms already there, and the first row given for
 * a term wins. The chosen language is kept as a preference and read back at lookup, so changing
 * the preference directly changes the translations too. The last fixture starts without terms, to
 * load them from a content bundle instead.
 */
#include <gtest/gtest.h>

#include "engine/content/BundleDownloader.h"
#include "engine/services/Preferences.h"
#include "engine/text/CsvRows.h"
#include "engine/text/Localization.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestContent.h"

namespace {

using engine::Localization;

class LocalizationTest : public testing_support::EngineFixture {
  protected:
    // The sample covers the awkward parts of CSV: a byte order mark before the header, CRLF line
    // ends, and quoted cells holding a comma, doubled quotes and a line break. If the mark were
    // not skipped, it would become part of the first header cell.
    void SetUp() override {
        ASSERT_TRUE(
            Localization::LoadTerms("\xEF\xBB\xBFTerm,English,Chinese\r\n"
                                    "TIPS,Tips,提示\r\n"
                                    "STORE,\"Store, general\",商店\r\n"
                                    "EMPTY_ZH,Only English,\r\n"
                                    "QUOTED,\"say \"\"hi\"\"\nthen go\",说\r\n",
                                    "terms.csv"));
    }
};

TEST_F(LocalizationTest, TranslatesInThePreferredLanguage) {
    EXPECT_EQ(Localization::GetTranslation("TIPS"), "Tips");
    EXPECT_EQ(Localization::GetTranslation("STORE"), "Store, general");
    EXPECT_EQ(Localization::GetTranslation("QUOTED"), "say \"hi\"\nthen go");
    ASSERT_TRUE(Localization::SetCurrentLanguage("Chinese"));
    EXPECT_EQ(engine::Preferences::GetString("Language"), "Chinese");
    EXPECT_EQ(Localization::GetTranslation("TIPS"), "提示");
    // An unknown language is refused and the current one stays in force.
    EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
    EXPECT_EQ(Localization::GetCurrentLanguage(), "Chinese");
    // A preference naming a language no file has falls back to the first one.
    engine::Preferences::SetString("Language", "French");
    EXPECT_EQ(Localization::GetTranslation("TIPS"), "Tips");
}

TEST_F(LocalizationTest, MissingAndEmptyTermsGiveTheEmptyText) {
    Localization::SetCurrentLanguage("Chinese");
    std::string out = "unchanged";
    // A term with an empty cell fails just like an unknown one, and the output string is left as
    // it was. HasTerm below is what tells the two apart.
    EXPECT_FALSE(Localization::TryGetTranslation("EMPTY_ZH", out));
    EXPECT_FALSE(Localization::TryGetTranslation("NO_SUCH_TERM", out));
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(Localization::GetTranslation("EMPTY_ZH"), "");
    EXPECT_EQ(Localization::GetTranslation("NO_SUCH_TERM"), "");
    EXPECT_TRUE(Localization::HasTerm("EMPTY_ZH"));
    EXPECT_FALSE(Localization::HasTerm("NO_SUCH_TERM"));
}

TEST_F(LocalizationTest, BadRowsAreLoggedAndSkipped) {
    EXPECT_TRUE(
        Localization::LoadTerms("Term,English,Chinese\n"
                                "SHORT,only one\n"
                                ",Nameless,无名\n"
                                "TIPS,Again,再\n"
                                "\n"
                                "NEW,New,新\n",
                                "more.csv"));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error,
                              "Terms file more.csv, line 2: 2 cells where the header has 3"));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Terms file more.csv, line 3: the term is empty"));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "line 4: term TIPS is given again"));
    EXPECT_EQ(Localization::GetTranslation("TIPS"), "Tips");
    EXPECT_EQ(Localization::GetTranslation("NEW"), "New");
    EXPECT_FALSE(Localization::HasTerm("SHORT"));
    // Four terms from the setup plus NEW; the short, nameless, repeated and blank rows add
    // nothing.
    EXPECT_EQ(Localization::TermCount(), 5u);

    // An open quote swallows the rest of the text, so row ends can no longer be told. The whole
    // file is refused, and X is not added.
    EXPECT_FALSE(Localization::LoadTerms("Term,English\nX,\"never closed\n", "broken.csv"));
    EXPECT_TRUE(
        log_.Contains(engine::LogLevel::Error,
                      "Terms file broken.csv cannot be read: a quote opened on line 2 is never closed"));
    EXPECT_FALSE(Localization::HasTerm("X"));
}

TEST_F(LocalizationTest, AnotherFileMayAddALanguage) {
    ASSERT_TRUE(
        Localization::LoadTerms("Term,Chinese,Japanese\nTIPS,忽略,ヒント\nEXTRA,额外,追加\n", "ja.csv"));
    // Columns are matched by their header name, not their position: Chinese is the second language
    // here but the first column of the new file. Japanese is new and goes to the end of the list.
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"English", "Chinese", "Japanese"}));
    ASSERT_TRUE(Localization::SetCurrentLanguage("Japanese"));
    EXPECT_EQ(Localization::GetTranslation("EXTRA"), "追加");
    EXPECT_EQ(Localization::GetTranslation("TIPS"), "");  // the first file's row stays, without Japanese
    Localization::SetCurrentLanguage("English");
    // EXTRA comes from a file without an English column, so it has no English text, and no other
    // language stands in for it.
    EXPECT_EQ(Localization::GetTranslation("EXTRA"), "");
}

}  // namespace

namespace {

class ContentTermsTest : public testing_support::EngineFixture {};

TEST_F(ContentTermsTest, TermsComeFromTheContentsTermsAsset) {
    // Called before any content exists: it returns false with a warning rather than an error.
    EXPECT_FALSE(engine::Localization::LoadContentTerms());
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "No terms asset Terms in the content"));
    testing_support::TestContent content;
    content.Write("configs/Terms.csv", "Term,English,Chinese\nTIPS,Tips,提示\n");
    // The bundle has to be open before the terms asset can be found in it.
    ASSERT_NE(engine::BundleDownloader::Current().OpenNow("configs"), nullptr);
    ASSERT_TRUE(engine::Localization::LoadContentTerms());
    EXPECT_EQ(engine::Localization::GetTranslation("TIPS"), "Tips");
}

}  // namespace
