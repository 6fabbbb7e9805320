#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// One kind of a material's values (floats, colours ...) by property id, sorted by id. A material
// has a handful of properties, so the first kInline live inside the material itself: setting one
// every frame touches no other memory, and an instance copies them without allocating. More move
// to the heap, all together.
template <typename V>
class PropertyValues {
  public:
    using Entry = std::pair<int, V>;
    using const_iterator = const Entry*;
    static constexpr std::size_t kInline = 4;

    // The value set for `id`, or null.
    const V* Find(int id) const {
        for (const Entry& entry : *this) {
            if (entry.first == id) return &entry.second;
            if (entry.first > id) break;
        }
        return nullptr;
    }
    void Set(int id, const V& value) {
        Entry* first = Data();
        Entry* const last = first + size_;
        Entry* at = first;
        while (at != last && at->first < id)
            ++at;
        if (at != last && at->first == id) {
            at->second = value;
            return;
        }
        const auto index = static_cast<std::size_t>(at - first);
        if (size_ < kInline) {
            std::move_backward(at, last, last + 1);
            *at = Entry(id, value);
        } else {
            if (size_ == kInline) heap_.assign(inline_.begin(), inline_.end());
            heap_.insert(heap_.begin() + static_cast<std::ptrdiff_t>(index), Entry(id, value));
        }
        ++size_;
    }

    bool Contains(int id) const { return Find(id) != nullptr; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const_iterator begin() const { return Data(); }
    const_iterator end() const { return Data() + size_; }

  private:
    Entry* Data() { return size_ > kInline ? heap_.data() : inline_.data(); }
    const Entry* Data() const { return size_ > kInline ? heap_.data() : inline_.data(); }

    std::size_t size_ = 0;
    std::array<Entry, kInline> inline_{};
    std::vector<Entry> heap_;  // every entry, once there are more than kInline
};

}  // namespace engine
