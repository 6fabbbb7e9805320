#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameScene.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"
#include "engine/services/Preferences.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "framework/status/RGameManager.h"
#include "framework/ui/RUIManager.h"
#include "hero/player/RPlayer.h"
#include "items/bag/ActiveItemBagDrag.h"
#include "items/bag/WeaponDrag.h"
#include "items/model/RActiveItem.h"
#include "items/model/RItemManager.h"
#include "items/slots/ActiveItemDrag.h"
#include "screens/bag/UIBagPop.h"
#include "screens/bag/UIItemOperationPop.h"
#include "screens/bag/UIPassiveItemPop.h"
#include "screens/hud/UIGamingPage.h"
#include "tests/framework/support/FrameworkFixture.h"
#include "tests/support/TempFolder.h"
#include "units/manager/RUnitManager.h"

namespace {

using Name = Ruvan::RUIManager::UINameEnum;
using Ruvan::ActiveItemDrag;
using Ruvan::GameStatusEnum;
using Ruvan::RPlayer;
using Ruvan::RUIManager;
using Ruvan::RUnitManager;
using Ruvan::UIBagPop;

// The game in a 540 x 960 window, played into its first wave, where the active items are aimed and
// used and the bag and its pop-ups are opened; each step's frame is written as PNG and read back.
// Set STONETOWER_SHOT_DIR to keep the frames for a look.
class ItemsWindowTest : public testing_support::FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        runtime_.reset();
        engine::Preferences::Close();
        engine::DataFolder::Set(data_.Path());
        // The first run's guides and tips done already: none covers the screens under test.
        std::string done = "{\"Events\":[";
        for (int id = 10000; id <= 10013; ++id)
            done += std::to_string(id) + (id < 10013 ? "," : "]}");
        ASSERT_TRUE(engine::Files::Write(data_.Path() / "event_status.dat", done));
        engine::Preferences::Open();
        engine::Random::Seed(7);
        const char* keep = std::getenv("STONETOWER_SHOT_DIR");
        shots_ = keep != nullptr && *keep != '\0' ? std::filesystem::path(keep) : data_.Path();
        backend_ = std::make_unique<backends::SdlBackend>(backends::SdlOptions{});
        runtime_ = std::make_unique<engine::Runtime>();
        ASSERT_TRUE(backend_->Open()) << "no display: run under xvfb-run";
        Runtime().SetBackend(backend_.get());
        app::RegisterGameScene(Runtime(), true);
    }
    void TearDown() override {
        runtime_.reset();
        backend_.reset();
        engine::Preferences::Close();
        FrameworkFixture::TearDown();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Runtime().Step(1.0f / 60.0f);
        }
    }
    // Into the first wave, the hero with a bomb and the death beam in the HUD's first two slots.
    void EnterBattle() {
        for (int frame = 0; frame < 1200; ++frame) {
            Frames(1);
            if (Ruvan::RGameManager::GetCurrStatus() == GameStatusEnum::Store &&
                !RUnitManager::IsTimePaused()) {
                Ruvan::RGameManager::ChangeStatus(GameStatusEnum::Gaming);
                RUnitManager::StartNextWave();
                break;
            }
        }
        ASSERT_EQ(Ruvan::RGameManager::GetCurrStatus(), GameStatusEnum::Gaming);
        Frames(60);
        hero_ = RPlayer::Instance();
        page_ = Ruvan::UIGamingPage::Instance();
        ASSERT_NE(hero_, nullptr);
        ASSERT_NE(page_, nullptr);
        RPlayer::ActiveItemList() = {Ruvan::RItemManager::CreateActiveItem(10000),
                                     Ruvan::RItemManager::CreateActiveItem(10001)};
        page_->RefreshItemSlots();
        // A sword and a bow in the bag's first cells.
        RPlayer::WeaponList() = {Ruvan::RItemManager::CreateWeapon(20200, true),
                                 Ruvan::RItemManager::CreateWeapon(20300, true)};
        hero_->SetMaxMana(40);
        hero_->SetMana(40);
    }
    // The mouse, which the item joystick follows, at a screen point (y up, as the engine's input).
    static void MoveMouse(engine::Vector2 at) {
        SDL_Window* window = nullptr;
        for (Uint32 id = 1; window == nullptr && id < 8; ++id)
            window = SDL_GetWindowFromID(id);
        ASSERT_NE(window, nullptr);
        SDL_WarpMouseInWindow(window, static_cast<int>(at.x), 960 - static_cast<int>(at.y));
    }
    // A finger down on a slot and dragged from where the item joystick appears, `share` of its
    // radius towards screen (x, y).
    void BeginAim(ActiveItemDrag& slot, engine::Vector2 dir, float share) {
        const engine::Vector2 start(270, 100);
        MoveMouse(start);
        Frames(2);
        engine::PointerEventData data;
        data.position = start;
        slot.OnBeginDrag(data);
        slot.OnDrag(data);
        const float r = page_->_itemJoystick->GetComponent<engine::RectTransform>()->GetRect().size.x * 0.5f *
                        RUIManager::Canva()->GetScaleFactor();
        MoveMouse(start + dir * r * share);
    }
    void EndAim(ActiveItemDrag& slot) {
        engine::PointerEventData data;
        slot.OnEndDrag(data);
    }

    using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
    // The next frame, written and read back.
    Surface Shot(const std::string& name) {
        const std::filesystem::path path = shots_ / (name + ".png");
        std::filesystem::remove(path);
        backend_->RequestScreenshot(path);
        Frames(1);
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded == nullptr) return Surface(nullptr, SDL_FreeSurface);
        Surface converted(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0), SDL_FreeSurface);
        SDL_FreeSurface(loaded);
        return converted;
    }
    static SDL_Color Pixel(const SDL_Surface& s, int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }
    // Pixels of a square around a point that are neither plain white nor the card's frame colour:
    // a drawn picture has many, a white square none.
    static int PicturePixels(const SDL_Surface& s, int cx, int cy, int half) {
        int n = 0;
        for (int y = cy - half; y <= cy + half; ++y)
            for (int x = cx - half; x <= cx + half; ++x) {
                const SDL_Color c = Pixel(s, x, y);
                if (!(c.r > 245 && c.g > 245 && c.b > 245) && (c.r > 150 || c.g > 150 || c.b > 150)) ++n;
            }
        return n;
    }
    static void Press(Ruvan::RUIBase& screen, const char* button) {
        engine::SceneObject* object = screen.GetObject(button);
        ASSERT_NE(object, nullptr) << button;
        object->GetComponent<engine::Button>()->Press();
    }

    testing_support::TempFolder data_;
    std::filesystem::path shots_;
    std::unique_ptr<backends::SdlBackend> backend_;
    RPlayer* hero_ = nullptr;
    Ruvan::UIGamingPage* page_ = nullptr;
};

TEST_F(ItemsWindowTest, ItemsAimAndFireAndTheBagShowsThemWithTheirPictures) {
    EnterBattle();
    ASSERT_NE(page_, nullptr);
    ActiveItemDrag* bombSlot = page_->GetItemSlot(0);
    ActiveItemDrag* beamSlot = page_->GetItemSlot(1);
    ASSERT_NE(bombSlot, nullptr);
    ASSERT_NE(beamSlot, nullptr);

    // Aiming the bomb: slow motion, the aim's marker and the cancel icon on screen.
    BeginAim(*bombSlot, {0.4f, 1.0f}, 0.7f);
    Frames(20);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), ActiveItemDrag::kAimTimeScale);
    ASSERT_NE(bombSlot->_dragEffect.Get(), nullptr);
    EXPECT_TRUE(bombSlot->_dragEffect->ActiveSelf());
    ASSERT_NE(Shot("aim"), nullptr);
    const int mana = hero_->GetMana();
    EndAim(*bombSlot);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_LT(hero_->GetMana(), mana);
    Frames(40);

    // The death beam along the arena from the aimed line.
    BeginAim(*beamSlot, {1.0f, 0.0f}, 0.5f);
    Frames(10);
    // The aim joystick pushed right: the beam stands right of the hero.
    const float heroX = hero_->GetTransform().GetPosition().x;
    EXPECT_GT(ActiveItemDrag::_TargetPosition().x, heroX + 1.0f);
    EndAim(*beamSlot);
    Frames(6);
    ASSERT_NE(Shot("beam"), nullptr);
    Frames(60);

    // The bag on its weapon tab: the bag's first cells show the sword's and the bow's pictures.
    page_->OpenBag();
    Frames(40);
    UIBagPop* bag = UIBagPop::Instance();
    ASSERT_NE(bag, nullptr);
    ASSERT_TRUE(bag->isOnScreen);
    Surface weapons = Shot("bag_weapons");
    ASSERT_NE(weapons, nullptr);
    ASSERT_EQ(weapons->w, 540);
    // The first cell: reference (-300, -15) from the centre (the grid at 60, its first row 75
    // below), half size in the window.
    EXPECT_GT(PicturePixels(*weapons, 270 - 150, 480 + 7, 20), 60) << "first bag cell's picture";

    // The item tab: the HUD slots' cards show the bomb and the beam.
    bag->ToItemPanel();
    Frames(5);
    Surface items = Shot("bag_items");
    ASSERT_NE(items, nullptr);
    EXPECT_GT(PicturePixels(*items, 270 - 75, 480 - 220, 20), 60) << "first item card picture";

    // A tap on the first item card: the detail pop-up, then closed by its cross.
    engine::PointerEventData data;
    UIBagPop::ActiveItemContents()[0].Get()->OnPointerClick(data);
    Frames(30);
    auto* detail = RUIManager::GetUI<Ruvan::UIPassiveItemPop>(Name::UIPassiveItemPop);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->isOnScreen);
    ASSERT_NE(Shot("detail"), nullptr);
    Press(*detail, "bt_Close");
    Frames(30);
    EXPECT_FALSE(detail->isOnScreen);

    // A hold on the first bag cell: the operation pop-up, then closed; the bag stays.
    bag->ToWeaponPanel();
    Frames(5);
    Ruvan::WeaponDrag* melee = UIBagPop::WeaponContents()[0].Get();
    ASSERT_NE(melee, nullptr);
    melee->OnPointerDown(data);
    Frames(25);
    melee->OnPointerUp(data);
    Frames(30);
    auto* operation = RUIManager::GetUI<Ruvan::UIItemOperationPop>(Name::UIItemOperationPop);
    ASSERT_NE(operation, nullptr);
    EXPECT_TRUE(operation->isOnScreen);
    ASSERT_NE(Shot("operation"), nullptr);
    Press(*operation, "bt_Close");
    Frames(30);
    EXPECT_FALSE(operation->isOnScreen);
    EXPECT_TRUE(bag->isOnScreen);
    EXPECT_NE(Shot("operation_closed"), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);

    Press(*bag, "bt_Close");
    Frames(30);
    EXPECT_FALSE(bag->isOnScreen);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
