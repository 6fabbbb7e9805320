/*
 * Checks the effect text that Build makes from one item row: which stats get a line, in what
 * order, and whether a value appears as a number, arrows or stars. SetUp loads a small term table
 * in which stat names translate to themselves, so expected text can be written with the term
 * names. A single test then walks a table of rows and compares each whole string, with its \r\n
 * separators and red tags.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/Localization.h"
#include "framework/data/RItemDataData.h"
#include "items/stores/ItemEffectText.h"
#include "tests/framework/support/FrameworkFixture.h"

namespace {

using Ruvan::ItemEffectText;
using Ruvan::RItemDataData;

const std::string kUp = ItemEffectText::kUp;
const std::string kDown = ItemEffectText::kDown;
const std::string kStar = ItemEffectText::kStar;
const std::string kHollow = ItemEffectText::kHollowStar;

// Gives an empty string for n of 0 or less.
std::string Times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}
// The tag encloses the stat's name as well as its value, so a loss colours the whole line.
std::string Red(const std::string& line) {
    return "<color=red>" + line + "</color>";
}

// Every term translates to its own name, except where the row needs a second description.
class ItemEffectTextTest : public testing_support::FrameworkFixture {
  protected:
    void SetUp() override {
        // Both languages carry the term itself, so the stat lines do not depend on which language
        // is active.
        std::string csv = "Term,English,Chinese\n";
        for (const char* term : {"DURABILITY", "DEFENSE", "MAX_HP", "HP", "MAX_MANA", "SPEED", "DAMAGE",
                                 "ATTACK_RATE", "LUCK", "KNOCKBACK", "FIRE_DAMAGE", "FIRE_RESISTANCE",
                                 "ICE_DAMAGE", "ICE_RESISTANCE", "ELECTRIC_DAMAGE", "ELECTRIC_RESISTANCE"})
            csv += std::string(term) + "," + term + "," + term + "\n";
        // The one second description in the table. Rows named "Shiny" and "shiny" both reach it,
        // so the name's case does not matter, while the default name "Plain" has no such term and
        // gets no description.
        csv += "ITEM_DESC2_SHINY,Glows.,发光。\n";
        ASSERT_TRUE(engine::Localization::LoadTerms(csv, "test terms"));
    }
    void TearDown() override {
        // Terms are kept in static state and would otherwise stay loaded for later tests.
        engine::Localization::Clear();
        FrameworkFixture::TearDown();
    }
};

struct Case {
    const char* what;
    RItemDataData row;
    std::string text;
};

// The name is set before `fill` runs, so a case can replace it. `fill` is a plain function
// pointer, which means the lambdas passed in cannot capture anything.
RItemDataData Row(int type, void (*fill)(RItemDataData&)) {
    RItemDataData row;
    row.RItemType = type;
    row.Name = "Plain";
    fill(row);
    return row;
}

TEST_F(ItemEffectTextTest, LinesFollowTheRow) {
    // The kind of item follows from the id and decides the form of a line: the same rate of 0.5
    // shows nothing on an active item, while a passive one gets arrows.
    constexpr int kPassive = 30001;
    constexpr int kWeapon = 20101;
    constexpr int kActive = 10001;
    // Speed and damage arrows count steps of 0.2: speed 0.5 is 2.5 steps and shows three, and 2.0
    // would be ten but stops at five. Damage adds 0.2 as one step, a flat 1 as one, and 10 x 0.1
    // as one, giving three; -0.2 with a flat 1 is zero and leaves the line out. Melee rate runs
    // the other way, with fewer stars for a larger value: five at 0.5, one at 3.0. When max health
    // is set, health gets no line of its own.
    const Case cases[] = {
        {"no bonuses, no second description", Row(kPassive, [](RItemDataData&) {}), ""},
        {"second description alone keeps its blank line",
         Row(kPassive, [](RItemDataData& r) { r.Name = "Shiny"; }), "Glows.\r\n"},
        {"second description then a stat",
         Row(kPassive, [](RItemDataData& r) { r.Name = "shiny", r.MaxHP = 2; }), "Glows.\r\n\r\nMAX_HP +2"},
        {"shield 30 gives two stars", Row(20401, [](RItemDataData& r) { r.ItemClass = 60, r.ExHP = 30; }),
         "DURABILITY " + Times(kStar, 2)},
        {"shield 200 gives five", Row(20401, [](RItemDataData& r) { r.ItemClass = 60, r.ExHP = 200; }),
         "DURABILITY " + Times(kStar, 5)},
        {"item 20501 has defence", Row(20501, [](RItemDataData&) {}), "DEFENSE 1"},
        {"negative health is red, max health before health",
         Row(kPassive, [](RItemDataData& r) { r.MaxHP = -3, r.HP = 5; }), Red("MAX_HP -3")},
        {"health without max health", Row(kPassive, [](RItemDataData& r) { r.HP = 1; }), "HP +1"},
        {"speed 0.5: three arrows", Row(kPassive, [](RItemDataData& r) { r.SpeedUps = 0.5f; }),
         "SPEED " + Times(kUp, 3)},
        {"speed -0.1: one red arrow", Row(kPassive, [](RItemDataData& r) { r.SpeedUps = -0.1f; }),
         Red("SPEED " + kDown)},
        {"speed 2.0: five, not ten", Row(kPassive, [](RItemDataData& r) { r.SpeedUps = 2.0f; }),
         "SPEED " + Times(kUp, 5)},
        {"passive damage 0.2 + 1 + 10 x 0.1 = 3 arrows",
         Row(kPassive,
             [](RItemDataData& r) { r.DamageUps = 0.2f, r.FlatDamageUps = 1, r.DamageMultiplier = 0.1f; }),
         "DAMAGE " + Times(kUp, 3)},
        {"damage that cancels out shows nothing",
         Row(kPassive, [](RItemDataData& r) { r.DamageUps = -0.2f, r.FlatDamageUps = 1; }), ""},
        {"negative damage is red", Row(kPassive, [](RItemDataData& r) { r.DamageUps = -0.3f; }),
         Red("DAMAGE " + Times(kDown, 2))},
        {"melee damage as a number",
         Row(20200, [](RItemDataData& r) { r.ItemCategory = 2, r.DamageUps = 1.5f; }), "DAMAGE 1.5"},
        {"active damage as a number", Row(kActive, [](RItemDataData& r) { r.FlatDamageUps = 12; }),
         "DAMAGE 12"},
        {"melee rate 0.5: five stars",
         Row(20200, [](RItemDataData& r) { r.ItemCategory = 2, r.AttackRateUps = 0.5f; }),
         "ATTACK_RATE " + Times(kStar, 5)},
        {"melee rate 1.0: four",
         Row(20200, [](RItemDataData& r) { r.ItemCategory = 2, r.AttackRateUps = 1.0f; }),
         "ATTACK_RATE " + Times(kStar, 4)},
        {"melee rate 3.0: one",
         Row(20200, [](RItemDataData& r) { r.ItemCategory = 2, r.AttackRateUps = 3.0f; }),
         "ATTACK_RATE " + kStar},
        {"wand rate -0.6: red arrows",
         Row(kWeapon, [](RItemDataData& r) { r.ItemCategory = 1, r.AttackRateUps = -0.6f; }),
         Red("ATTACK_RATE " + Times(kDown, 2))},
        {"passive rate 0.3", Row(kPassive, [](RItemDataData& r) { r.AttackRateUps = 0.3f; }),
         "ATTACK_RATE " + Times(kUp, 2)},
        {"an active item shows no rate", Row(kActive, [](RItemDataData& r) { r.AttackRateUps = 0.5f; }), ""},
        {"luck -2", Row(kPassive, [](RItemDataData& r) { r.LuckUps = -2; }), Red("LUCK " + Times(kDown, 2))},
        {"knockback 2.5: two stars and a hollow one",
         Row(kWeapon, [](RItemDataData& r) { r.KnockbackUps = 2.5f; }),
         "KNOCKBACK " + Times(kStar, 2) + kHollow},
        {"knockback 0.4: a hollow star", Row(kWeapon, [](RItemDataData& r) { r.KnockbackUps = 0.4f; }),
         "KNOCKBACK " + kHollow},
        {"knockback of a passive item is left out",
         Row(kPassive, [](RItemDataData& r) { r.KnockbackUps = 2; }), ""},
        {"elements in order",
         Row(kWeapon,
             [](RItemDataData& r) {
                 // Each element puts damage before resistance. Stars are not the raw number, since
                 // 4 fire and 8 ice both show two, and a resistance of 0.5 still earns a whole
                 // arrow.
                 r.FireDmg = 4, r.FireRst = -1, r.IceDmg = 8, r.IceRst = 2, r.ElecDmg = 20, r.ElecRst = 0.5f;
             }),
         "FIRE_DAMAGE " + Times(kStar, 2) + "\r\n" + Red("FIRE_RESISTANCE " + kDown) + "\r\nICE_DAMAGE " +
             Times(kStar, 2) + "\r\nICE_RESISTANCE " + Times(kUp, 2) + "\r\nELECTRIC_DAMAGE " +
             Times(kStar, 5) + "\r\nELECTRIC_RESISTANCE " + kUp},
        {"several lines in their order",
         Row(kPassive, [](RItemDataData& r) { r.MaxMana = 2, r.MaxHP = 1, r.LuckUps = 1; }),
         "MAX_HP +1\r\nMAX_MANA +2\r\nLUCK " + kUp},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message. The check does not stop the loop, so one run
        // reports each row that differs.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ItemEffectText::Build(c.row), c.text);
    }
}

}  // namespace
