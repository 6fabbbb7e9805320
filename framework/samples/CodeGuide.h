#pragma once

#include <string>

namespace Ruvan {

// A sample of the coding style; nothing uses it.
class CodeGuide {
  public:
    enum class EnemyTypeEnum { Boss = 0, Goblin = 1 };

    std::string BankName;
    EnemyTypeEnum firstEnemyType = EnemyTypeEnum::Boss;

    const std::string& GetNumber() const { return number_; }
    void SetNumber(std::string number) { number_ = std::move(number); }

    void Initial() {}
    bool IsGood() const { return false; }

  private:
    // A decimal amount in the sample; a double carries it here.
    double _Reserves = 0.0;
    int _hp = 0;
    std::string number_;
};

}  // namespace Ruvan
