#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Values by 64-bit key, kept in one dense array (so a pass over all of them reads memory in order)
// with an open-addressing index beside it. Inserting may move values; erasing moves the last value
// into the erased one's place. The order of the values is the order of inserts and erases, never
// of the keys' hashes.
template <typename T>
class DenseKeyMap {
  public:
    struct Entry {
        std::uint64_t key;
        T value;
    };

    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    Entry& At(std::size_t i) { return entries_[i]; }
    const Entry& At(std::size_t i) const { return entries_[i]; }

    T* Find(std::uint64_t key) {
        const std::size_t slot = SlotOf(key);
        return slot == kNone ? nullptr : &entries_[index_[slot] - 1].value;
    }
    const T* Find(std::uint64_t key) const { return const_cast<DenseKeyMap*>(this)->Find(key); }
    bool Contains(std::uint64_t key) const { return Find(key) != nullptr; }

    // The place of the key's value in the array, or Size() when absent.
    std::size_t IndexOf(std::uint64_t key) const {
        const std::size_t slot = SlotOf(key);
        return slot == kNone ? entries_.size() : index_[slot] - 1;
    }

    // The value of the key, made (default) when absent; true when it was made.
    std::pair<T&, bool> Insert(std::uint64_t key) {
        const auto [at, added] = InsertIndex(key);
        return {entries_[at].value, added};
    }
    // The same with the value's place in the array, so a caller can keep data of its own beside
    // the values (an insert adds a place at the end; erasing moves the last place as said above).
    std::pair<std::size_t, bool> InsertIndex(std::uint64_t key) {
        const std::size_t found = IndexOf(key);
        if (found != entries_.size()) return {found, false};
        if ((entries_.size() + 1) * 2 > index_.size()) Grow();
        entries_.push_back({key, T{}});
        Place(key, static_cast<std::uint32_t>(entries_.size()));
        return {entries_.size() - 1, true};
    }

    bool Erase(std::uint64_t key) {
        const std::size_t slot = SlotOf(key);
        if (slot == kNone) return false;
        EraseSlot(slot);
        return true;
    }
    void EraseAt(std::size_t i) { EraseSlot(SlotOf(entries_[i].key)); }

    void Clear() {
        entries_.clear();
        index_.assign(index_.size(), 0);
    }

  private:
    static constexpr std::size_t kNone = ~std::size_t{0};

    std::size_t Home(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    std::size_t Mask() const { return index_.size() - 1; }

    // The index slot that holds the key, or kNone.
    std::size_t SlotOf(std::uint64_t key) const {
        if (index_.empty()) return kNone;
        for (std::size_t s = Home(key);; s = (s + 1) & Mask()) {
            const std::uint32_t at = index_[s];
            if (at == 0) return kNone;
            if (entries_[at - 1].key == key) return s;
        }
    }

    void Place(std::uint64_t key, std::uint32_t at) {
        std::size_t s = Home(key);
        while (index_[s] != 0)
            s = (s + 1) & Mask();
        index_[s] = at;
    }

    void Grow() {
        const std::size_t size = index_.empty() ? 16 : index_.size() * 2;
        index_.assign(size, 0);
        shift_ = 64;
        for (std::size_t n = size; n > 1; n >>= 1)
            --shift_;
        for (std::size_t i = 0; i < entries_.size(); ++i)
            Place(entries_[i].key, static_cast<std::uint32_t>(i + 1));
    }

    void EraseSlot(std::size_t slot) {
        const std::uint32_t at = index_[slot];
        // Close the gap in the probe run: later members that may move back do.
        std::size_t hole = slot;
        for (std::size_t s = (slot + 1) & Mask(); index_[s] != 0; s = (s + 1) & Mask()) {
            const std::size_t home = Home(entries_[index_[s] - 1].key);
            // Moves back unless its home lies in (hole, s], cyclically.
            const bool stays = hole <= s ? (home > hole && home <= s) : (home > hole || home <= s);
            if (stays) continue;
            index_[hole] = index_[s];
            hole = s;
        }
        index_[hole] = 0;
        // The last value takes the erased one's place.
        const auto last = static_cast<std::uint32_t>(entries_.size());
        if (at != last) {
            entries_[at - 1] = std::move(entries_.back());
            index_[SlotOf(entries_[at - 1].key)] = at;
        }
        entries_.pop_back();
    }

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> index_;  // 0: empty; otherwise an entry's position + 1
    int shift_ = 64;
};

}  // namespace engine
