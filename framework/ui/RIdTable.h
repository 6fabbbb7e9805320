#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Ruvan {

// Values filed under ids that are never negative, in one flat array probed from a hashed home
// slot: a lookup mostly reads one cache line, and filing or dropping a value allocates nothing
// once the array has grown. For the pop-ups of a battle, thousands live and a few hundred shown
// and ended a frame, where a node per entry cost a cold line or two on every show and end. Not
// ordered: nothing walks it.
template <typename V>
class RIdTable {
  public:
    RIdTable() { Rehash(kMinCapacity); }
    explicit RIdTable(std::size_t expected) { Rehash(CapacityFor(expected)); }

    std::size_t Size() const { return size_; }

    // The value filed under `id`, or null (always for a negative id: callers keep -1 for none).
    V* Find(std::int32_t id) {
        if (id < 0) return nullptr;
        for (std::size_t at = Home(id);; at = Next(at)) {
            Entry& e = entries_[at];
            if (e.id == id) return &e.value;
            if (e.id == kEmpty) return nullptr;
        }
    }

    // The value filed under `id`, filed as V{} first when there is none; `id` is not negative.
    V& operator[](std::int32_t id) {
        if (V* found = Find(id)) return *found;
        if ((size_ + 1) * 2 > entries_.size()) Rehash(entries_.size() * 2);
        std::size_t at = Home(id);
        while (entries_[at].id != kEmpty)
            at = Next(at);
        entries_[at].id = id;
        ++size_;
        return entries_[at].value;
    }

    // False when nothing was filed under `id`.
    bool Erase(std::int32_t id) {
        if (id < 0) return false;
        std::size_t hole = Home(id);
        while (entries_[hole].id != id) {
            if (entries_[hole].id == kEmpty) return false;
            hole = Next(hole);
        }
        // The entries after it in its run move back over the hole unless that would put them
        // before their home slot, so every lookup still finds its entry without tombstones.
        for (std::size_t at = Next(hole); entries_[at].id != kEmpty; at = Next(at)) {
            const std::size_t home = Home(entries_[at].id);
            const bool stays = hole < at ? (hole < home && home <= at) : (hole < home || home <= at);
            if (stays) continue;
            entries_[hole] = std::move(entries_[at]);
            hole = at;
        }
        entries_[hole] = Entry{};
        --size_;
        return true;
    }

  private:
    static constexpr std::int32_t kEmpty = -1;
    static constexpr std::size_t kMinCapacity = 16;

    struct Entry {
        std::int32_t id = kEmpty;
        V value{};
    };

    static std::size_t CapacityFor(std::size_t expected) {
        std::size_t capacity = kMinCapacity;
        while (capacity < expected * 2)
            capacity *= 2;
        return capacity;
    }

    // Ids come in counting order: a multiplicative hash spreads neighbours apart. The id itself
    // as the home would file a frame's ids side by side, but a dense run of live ids is one long
    // run to probe through for every id that lands in it once the ids wrap the table.
    std::size_t Home(std::int32_t id) const {
        return static_cast<std::size_t>((static_cast<std::uint32_t>(id) * 2654435769u) >> shift_);
    }
    std::size_t Next(std::size_t at) const { return (at + 1) & (entries_.size() - 1); }

    void Rehash(std::size_t capacity) {
        std::vector<Entry> old = std::move(entries_);
        entries_.assign(capacity, Entry{});
        shift_ = 32;
        for (std::size_t c = capacity; c > 1; c /= 2)
            --shift_;
        size_ = 0;
        for (Entry& e : old) {
            if (e.id == kEmpty) continue;
            std::size_t at = Home(e.id);
            while (entries_[at].id != kEmpty)
                at = Next(at);
            entries_[at] = std::move(e);
            ++size_;
        }
    }

    std::vector<Entry> entries_;
    std::size_t size_ = 0;
    int shift_ = 32;
};

}  // namespace Ruvan
