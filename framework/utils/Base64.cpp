/*
 * Converts bytes to Base64 text and back, three bytes to four characters of six bits each.
 * Encoding indexes the alphabet directly, while decoding uses a reverse table built from that same
 * alphabet, so the two directions cannot drift apart. Decoding strips white space first, then
 * checks length, padding and characters, and yields either the whole result or nothing.
 */
#include "framework/utils/Base64.h"

#include <array>

namespace Ruvan {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Evaluated at compile time. Characters outside the alphabet keep -1, '=' included, which is how
// misplaced padding gets rejected.
constexpr std::array<std::int8_t, 256> MakeReverse() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table)
        v = -1;
    // Stops at 64 so that the literal's closing null is not entered as a valid character.
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr std::array<std::int8_t, 256> kReverse = MakeReverse();

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string Base64::Encode(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    // One or two bytes are left. The single byte 0x4D gives n = 0x4D0000, sextets 19 and 16, hence
    // "TQ==".
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        std::uint32_t n = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (rest == 2) n |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (!IsSpace(c)) clean += c;
    // Tested after the stripping, so line breaks do not count. Empty text passes and decodes to an
    // empty vector, not to nothing.
    if (clean.size() % 4 != 0) return std::nullopt;

    std::size_t padding = 0;
    if (!clean.empty() && clean.back() == '=') ++padding;
    if (clean.size() > 1 && clean[clean.size() - 2] == '=') ++padding;

    std::vector<std::uint8_t> out;
    out.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        std::uint32_t n = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = clean[i + k];
            int v;
            if (c == '=' && last && k >= 4 - padding) {
                v = 0;
            } else {
                // The cast matters where char is signed: a byte above 127 would otherwise be a
                // negative index.
                v = kReverse[static_cast<unsigned char>(c)];
                if (v < 0) return std::nullopt;
            }
            n = (n << 6) | static_cast<std::uint32_t>(v);
        }
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        // Each '=' stands for one byte fewer in the last group: "TQ==" has padding 2 and yields
        // 0x4D alone.
        if (!last || padding < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (!last || padding < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

}  // namespace Ruvan
