/*
 * Binds the columns of the unit table to the row's fields and decodes the hexadecimal flag text.
 * The flag is loaded as a plain string, so a malformed one does not stop the table from loading;
 * it shows up when the text is parsed or checked, and both of those go through the same reader.
 */
#include "framework/data/RUnitDataData.h"

#include <charconv>
#include <optional>

#include "engine/services/Log.h"

namespace Ruvan {
namespace {

// The result is a view into the caller's text and must not outlive it. For " 1F\r\n" first is 1
// and last is 2, which leaves "1F"; text of blanks alone gives an empty view.
std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// nullopt when the text is not blank and not hexadecimal digits.
std::optional<std::uint32_t> ReadFlag(std::string_view text) {
    const std::string_view digits = TrimBlanks(text);
    // Blank text counts as 0 and has to be caught here, because from_chars reports an error when
    // it finds no digits.
    if (digits.empty()) return 0u;
    std::uint32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value, 16);
    // Both tests are needed: "100000000" overflows 32 bits and sets `ec`, while "0x1F" reads the 0
    // and stops at the x, short of `end`. "1F" passes and gives 31.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

const std::vector<RTableColumn<RUnitDataData>>& RUnitDataData::Columns() {
    using R = RUnitDataData;
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The order here is the order the file's header must have.
    static const std::vector<RTableColumn<R>> columns = {
        MakeColumn("RUnitType", &R::RUnitType),
        MakeColumn("Name", &R::Name),
        MakeColumn("RWeaponType", &R::RWeaponType, RArrayCount::AtLeast(1)),
        MakeColumn("UnitFlag", &R::UnitFlag),
        MakeColumn("Coins", &R::Coins, RArrayCount::Exactly(8)),
        MakeColumn("HP", &R::HP),
        MakeColumn("ExHP", &R::ExHP),
        MakeColumn("Speed", &R::Speed),
        MakeColumn("RunSpeed", &R::RunSpeed),
        MakeColumn("Sight", &R::Sight),
        MakeColumn("Damage", &R::Damage),
        MakeColumn("AttackRate", &R::AttackRate),
        MakeColumn("Weight", &R::Weight),
        MakeColumn("FireDamage", &R::FireDamage),
        MakeColumn("FireResistance", &R::FireResistance),
        MakeColumn("IceDamage", &R::IceDamage),
        MakeColumn("IceResistance", &R::IceResistance),
        MakeColumn("ElectricDamage", &R::ElectricDamage),
        MakeColumn("ElectricResistance", &R::ElectricResistance),
    };
    return columns;
}

std::uint32_t RUnitDataData::ParseUnitFlag(std::string_view text) {
    const auto value = ReadFlag(text);
    if (!value) {
        // The caller gets 0 here as for a real "0"; IsValidUnitFlag tells the two apart.
        engine::Log::Warning("unit flag '" + std::string(text) + "' is not hexadecimal; using 0");
        return 0;
    }
    return *value;
}

bool RUnitDataData::IsValidUnitFlag(std::string_view text) {
    return ReadFlag(text).has_value();
}

}  // namespace Ruvan
