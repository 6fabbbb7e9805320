/*
 * Checks how nine totem cells map to floor positions and back, and how a cell's button reports its
 * index. Indices run from left to right in x and then by rows of growing z, so the first two tests
 * pin both directions of one mapping. The last test joins a button to the shared signal and
 * compares a click made before anyone listens with one made after.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/signals/Signals.h"
#include "framework/signals/TotemSlotSelectedSignal.h"
#include "items/totems/TotemSlot.h"
#include "items/totems/TotemSlotButton.h"
#include "tests/framework/support/FrameworkFixture.h"
#include "tests/support/VectorAsserts.h"
#include "units/unit/RUnit.h"

namespace {

using engine::Vector3;
using Ruvan::TotemSlot;

class TotemSlotTest : public testing_support::FrameworkFixture {};

// Columns split at |x| = 1.75; a row starts just above each 11 of depth.
TEST_F(TotemSlotTest, TheCellOfAPosition) {
    // With three columns to a row, (1.7, 21) lies in column 1 of row 1, giving 1 * 3 + 1 = 4,
    // while x = 1.8 crosses into column 2 and gives 5. Points exactly on a border settle the ties:
    // x = 1.75 on either side stays in the middle column, and z = 11 stays in the nearer row.
    const std::pair<Vector3, int> cases[] = {
        {{-3.5f, 0, 10}, 0},  {{1.7f, 0, 21}, 4},  {{1.8f, 0, 21}, 5}, {{0, 0, 32}, 7},
        {{-1.75f, 0, 10}, 1}, {{1.75f, 0, 10}, 1}, {{0, 0, 11.0f}, 1}, {{0, 0, 11.01f}, 4},
        {{3.5f, 0, 22}, 5},   {{-2, 0, 33}, 6},
    };
    for (const auto& [position, index] : cases) {
        SCOPED_TRACE(testing::Message() << position.x << ", " << position.z);
        EXPECT_EQ(TotemSlot::GetSlotIndexAt(position), index);
    }
    auto* unit = World().CreateObject("Totem")->AddComponent<Ruvan::RUnit>();
    unit->GetTransform().SetPosition({1.8f, 0, 21});
    EXPECT_EQ(TotemSlot::GetTotemSlotIndex(*unit), 5);
}

TEST_F(TotemSlotTest, EveryCellsFloorPointFallsInThatCell) {
    const Vector3 expected[] = {{-3.5f, 0, 10}, {0, 0, 10},     {3.5f, 0, 10}, {-3.5f, 0, 21}, {0, 0, 21},
                                {3.5f, 0, 21},  {-3.5f, 0, 32}, {0, 0, 32},    {3.5f, 0, 32}};
    for (int index = 0; index < 9; ++index) {
        SCOPED_TRACE(index);
        testing_support::ExpectNear(TotemSlot::GetSlotPosition(index), expected[index]);
        EXPECT_EQ(TotemSlot::GetSlotIndexAt(TotemSlot::GetSlotPosition(index)), index);
    }
    const TotemSlot empty;
    EXPECT_FALSE(empty.isEnabled);
    EXPECT_EQ(empty.slotLevel, 0);
    EXPECT_EQ(empty.totem, nullptr);
}

TEST_F(TotemSlotTest, AClickedCellTellsItsIndexAndNothingElse) {
    auto& signal = Ruvan::Signals::Get<Ruvan::TotemSlotSelectedSignal>();
    engine::SceneObject* cell = World().CreateObject("TotemSlotButton");
    auto* button = cell->AddComponent<engine::Button>();
    int earlier = 0;
    button->OnClick().Add(engine::ListenerId::Keyed(nullptr, 1), [&earlier] { ++earlier; });
    auto* slot = cell->AddComponent<Ruvan::TotemSlotButton>();
    slot->Init(5);
    button->OnClick().Invoke();  // nobody listens yet: nothing happens

    std::vector<int> chosen;
    signal.AddListener(engine::ListenerId::Keyed(&chosen, 0),
                       [&chosen](int index) { chosen.push_back(index); });
    button->OnClick().Invoke();
    // The listener holds a reference to the local vector, so it must leave the shared signal
    // before the test returns.
    signal.RemoveListener(engine::ListenerId::Keyed(&chosen, 0));
    EXPECT_EQ(chosen, std::vector<int>{5});
    EXPECT_EQ(earlier, 0);  // Init took the button's other listeners off
}

}  // namespace
