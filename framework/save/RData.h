#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "framework/save/RDataKey.h"
#include "framework/save/RDateTime.h"
#include "framework/save/RSaverWrapper.h"

namespace Ruvan {

// Raises the save store's change event for a configured value that broadcasts its changes.
void RaiseDataChanged(DataKeyEnum key, bool increased, bool boardcastChange);

// A configured value of the save store: its value in memory, its default, its key and whether a
// change is announced. It is stored in the file under the name of its key.
template <typename T>
class RData {
  public:
    virtual ~RData() = default;

    T currValue{};
    T defaultValue{};
    DataKeyEnum key = DataKeyEnum::None;
    bool boardcastChange = false;

    virtual void Load(T defaultValue) {
        currValue = RSaverWrapper::Load<T>(RDataKey::Name(key), defaultValue);
    }
    virtual void Save(T value) {
        currValue = value;
        RSaverWrapper::Save<T>(RDataKey::Name(key), value);
    }
    void CheckBoardcast(bool flag) { RaiseDataChanged(key, flag, boardcastChange); }
};

// Bool, date-time and text values: a save that changes nothing writes nothing.
template <typename T>
class RChangedData : public RData<T> {
  public:
    void Save(T value) override {
        if (value == this->currValue) return;
        RData<T>::Save(value);
        this->CheckBoardcast(true);
    }
};

// Numbers: clamped to [minValue, maxValue] first; the change reports whether the value went up.
template <typename T>
class RBoundedData : public RData<T> {
  public:
    T minValue = 0;
    T maxValue = std::numeric_limits<T>::max();

    void Save(T value) override {
        const T clamped = std::max(minValue, std::min(value, maxValue));
        if (clamped == this->currValue) return;
        const T previous = this->currValue;
        RData<T>::Save(clamped);
        this->CheckBoardcast(clamped > previous);
    }
};

class RBoolData final : public RChangedData<bool> {};
class RDateTimeData final : public RChangedData<RDateTime> {};
class RStringData final : public RChangedData<std::string> {};
class RIntData final : public RBoundedData<std::int32_t> {};
class RLongData final : public RBoundedData<std::int64_t> {};
class RFloatData final : public RBoundedData<float> {};

}  // namespace Ruvan
