#pragma once

#include <cstddef>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/services/Format.h"
#include "engine/services/Log.h"

namespace Ruvan {

// The rows of one table by key, in table order. Rows are read-only once filed and keep their
// address for the life of the dictionary.
template <typename Row>
class RTableDictionary {
  public:
    using Key = std::remove_cvref_t<decltype(std::declval<const Row&>().GetKey())>;
    using const_iterator = typename std::deque<Row>::const_iterator;

    explicit RTableDictionary(std::string tableName) : tableName_(std::move(tableName)) {}

    const std::string& TableName() const { return tableName_; }

    // Replaces the contents with the rows in order. Rows whose key is 0 or below (or empty text)
    // are left out silently; a key met a second time is refused with a logged error naming its row
    // (from sourceRows when given, else as a spreadsheet counts: the header is row 1) and the first
    // row is kept.
    void Fill(const std::vector<Row>& rows, const std::vector<int>& sourceRows = {}) {
        Clear();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            const Key& key = row.GetKey();
            if (!IsFiledKey(key)) continue;
            if (index_.contains(key)) {
                engine::Log::Error(engine::Format("{0}: row {1} holds the key {2} again; the row is left out",
                                                  tableName_,
                                                  i < sourceRows.size() ? sourceRows[i] : int(i) + 2, key));
                continue;
            }
            rows_.push_back(row);
            index_.emplace(key, &rows_.back());
        }
    }
    void Clear() {
        index_.clear();
        rows_.clear();
    }

    bool ContainsKey(const Key& key) const { return index_.contains(key); }

    // For keys the shipped tables guarantee: a missing key throws std::out_of_range.
    const Row& Get(const Key& key) const {
        const auto it = index_.find(key);
        if (it == index_.end()) {
            throw std::out_of_range(engine::Format("{0} has no row with the key {1}", tableName_, key));
        }
        return *it->second;
    }
    // Null for a missing key, without a message.
    const Row* TryGet(const Key& key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : it->second;
    }
    // For keys read from a file, a save or the network: null and a warning naming the source.
    const Row* Find(const Key& key, std::string_view source) const {
        const Row* row = TryGet(key);
        if (row == nullptr) {
            engine::Log::Warning(
                engine::Format("{0}: {1} has no row with the key {2}; skipped", source, tableName_, key));
        }
        return row;
    }

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const_iterator begin() const { return rows_.begin(); }
    const_iterator end() const { return rows_.end(); }

  private:
    static bool IsFiledKey(const Key& key) {
        if constexpr (std::is_same_v<Key, std::string>) {
            return !key.empty();
        } else {
            return key > 0;
        }
    }

    std::string tableName_;
    std::deque<Row> rows_;
    std::unordered_map<Key, const Row*> index_;
};

}  // namespace Ruvan
