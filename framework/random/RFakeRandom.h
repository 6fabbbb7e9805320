/*
 * Draws an item by running sums over the current weights, then shifts the weights. Correct moves
 * the drawn item's weight against its deviation from the configured share, and RollIndex spreads
 * the opposite amount over the other items in proportion to their configured weights. _dataList
 * and _sumlist hold the same items in the same order and _dic maps an item to its place in them,
 * so all three must change together.
 */
#pragma once

#include <exception>
#include <map>
#include <string>
#include <vector>

#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace Ruvan {

// A weighted draw that corrects its weights after every draw, so each item's observed frequency is
// pulled toward its configured probability: long runs of one item even out.
template <typename T>
class RFakeRandom {
  public:
    // initPro stays as configured, pro is the weight the draws shift, and realPro is rollCount
    // divided by the total number of draws when it was last updated.
    struct Data {
        float initPro = 0.0f;
        float pro = 0.0f;
        float realPro = 0.0f;
        int rollCount = 0;
        T t{};
    };

    void AddItem(float pro, const T& t) {
        // A duplicate is ignored: the item keeps its first weight and its history.
        if (_dic.contains(t)) return;
        Data data;
        // Taken as a share of 1, since Correct compares it with a frequency and caps the raised
        // weight at 1.
        data.initPro = pro;
        data.pro = pro;
        data.t = t;
        _dic[t] = static_cast<int>(_dataList.size());
        _dataList.push_back(data);
        _sumlist.push_back(0.0f);
    }

    void RemoveItem(const T& t) {
        try {
            const auto it = _dic.find(t);
            if (it == _dic.end()) return;
            const int index = it->second;
            _dataList.erase(_dataList.begin() + index);
            _sumlist.erase(_sumlist.begin() + index);
            _dic.erase(it);
            // Items behind the removed one have moved down a place in both vectors, so their
            // indices follow: removing index 1 turns 2 into 1.
            for (auto& [item, i] : _dic)
                if (i > index) --i;
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        }
    }

    bool Contains(const T& t) const { return _dic.contains(t); }
    int GetItemCount() const { return static_cast<int>(_dataList.size()); }

    // One draw: the index of the drawn item, or -1 when there are none.
    int RollIndex() {
        const int count = GetItemCount();
        // The result when no running sum exceeds r: the last item, or -1 for an empty list.
        _index = count - 1;
        _sum = 0.0f;
        for (int i = 0; i < count; ++i) {
            _sum += At(i).pro;
            _sumlist[static_cast<std::size_t>(i)] = _sum;
        }
        const float r = engine::Random::Range(0.0f, _sum);
        // Counted before Correct runs, because Correct divides by it.
        ++_rollCount;
        for (int i = 0; i < count; ++i) {
            // With weights 0.5, 0.3 and 0.2 the sums are 0.5, 0.8 and 1.0, so r = 0.6 picks index
            // 1. The strict comparison passes over an item of weight 0, whose sum equals the one
            // before it.
            if (_sumlist[static_cast<std::size_t>(i)] > r) {
                _index = i;
                Correct(At(i));
                break;
            }
        }
        // A draw that landed on the total keeps the last item and re-applies the previous correction.
        if (_proToAlloc != 0.0f) {
            float others = 0.0f;
            for (int i = 0; i < count; ++i)
                if (i != _index) others += At(i).initPro;
            for (int i = 0; i < count; ++i) {
                if (i == _index) continue;
                Data& d = At(i);
                // Two items of 0.5: the first draw gives its item a frequency of 1, so 0.5 is
                // taken from it and the other rises from 0.5 to 1.0. A negative amount lowers the
                // others instead.
                if (others != 0.0f) d.pro += _proToAlloc / others * d.initPro;
                d.realPro = static_cast<float>(d.rollCount) / static_cast<float>(_rollCount);
            }
        }
        return _index;
    }

    // The drawn item; with nothing to draw, a default item and a warning.
    T Roll() {
        const int index = RollIndex();
        if (index < 0) {
            engine::Log::Warning("RFakeRandom: nothing to draw");
            return T{};
        }
        return At(index).t;
    }

    // engine::Format must be able to print T, but only where Check is called, as a template's
    // members are compiled on use.
    void Check() const {
        float sum = 0.0f;
        float initSum = 0.0f;
        for (std::size_t i = 0; i < _dataList.size(); ++i) {
            const Data& d = _dataList[i];
            engine::Log::Info(engine::Format("Check: {0} {1} real: {2} pro: {3} init: {4}", i, d.t, d.realPro,
                                             d.pro, d.initPro));
            sum += d.pro;
            initSum += d.initPro;
        }
        engine::Log::Info(engine::Format("Sum: {0} InitSum: {1}", sum, initSum));
        engine::Log::Info("");
    }

    const std::vector<Data>& Items() const { return _dataList; }

  private:
    Data& At(int i) { return _dataList[static_cast<std::size_t>(i)]; }

    // A positive e means drawn too often and lowers the weight, at most to 0; a negative e raises
    // it, at most to 1. With initPro 0.2, a first hit on draw 10 gives e = -0.1, so a pro of 0.4
    // becomes 0.5.
    void Correct(Data& d) {
        ++d.rollCount;
        d.realPro = static_cast<float>(d.rollCount) / static_cast<float>(_rollCount);
        const float e = d.realPro - d.initPro;
        _proToAlloc = 0.0f;
        if (e > 0.0f) {
            _proToAlloc = d.pro - e >= 0.0f ? e : d.pro;
        } else if (e < 0.0f) {
            _proToAlloc = d.pro - e <= 1.0f ? e : d.pro - 1.0f;
        }
        d.pro -= _proToAlloc;
    }

    std::vector<Data> _dataList;
    std::vector<float> _sumlist;
    // The map needs an ordering on T.
    std::map<T, int> _dic;
    int _rollCount = 0;
    // The signed weight last taken from a drawn item; it outlives the draw.
    float _proToAlloc = 0.0f;
    float _sum = 0.0f;
    int _index = 0;
};

}  // namespace Ruvan
