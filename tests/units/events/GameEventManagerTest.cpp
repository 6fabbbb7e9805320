/*
 * Checks how the game-event manager decides which events are ready or done, and how it keeps the
 * done ones in a small JSON file. A test fills the static event table first, then loads the
 * manager, changes flags and compares the file's exact text. The table is shared static state that
 * Load and Save work against, so it has to be filled before Load. Log entries and a ".bad" file
 * beside the original show how unreadable input was handled. The last test covers the single
 * instance and its hook on the tables' load.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/services/Files.h"
#include "framework/data/RDataSaver.h"
#include "tests/framework/support/FrameworkFixture.h"
#include "units/events/GameEventManager.h"

namespace {

using Ruvan::GameEventManager;
using Ruvan::RDataSaver;

class GameEventManagerTest : public testing_support::FrameworkFixture {
  protected:
    // The game-event table: ids with their prerequisite lists, in table order.
    static void Table(const std::vector<std::pair<int, std::vector<int>>>& rows) {
        // Fill receives the rows in the order given here. That order matters beyond lookup,
        // because saved ids come out in table order.
        std::vector<Ruvan::RGameEventDataData> table;
        for (const auto& [id, pre] : rows) {
            Ruvan::RGameEventDataData row;
            row.EventID = id;
            row.PreEventList = pre;
            table.push_back(row);
        }
        RDataSaver::RGameEventDataDic().Fill(table);
    }
    // Creates the manager on first use and returns the same one afterwards, so a test can fill the
    // table before any manager exists. The pointer is not cleared when the object is destroyed, so
    // don't call this after destroying it.
    GameEventManager& Manager() {
        if (manager_ == nullptr)
            manager_ = World().CreateObject("GameEventManager")->AddComponent<GameEventManager>();
        return *manager_;
    }
    std::filesystem::path File() const { return Folder().Path() / "event_status.dat"; }
    // An absent file reads as "<absent>", which can't be mistaken for an empty one.
    std::string FileText() const { return engine::Files::Read(File()).value_or("<absent>"); }

    GameEventManager* manager_ = nullptr;
};

TEST_F(GameEventManagerTest, FileLivesInTheDataFolder) {
    EXPECT_EQ(GameEventManager::GetEventStatusPath(), File().string());
}

TEST_F(GameEventManagerTest, PrerequisitesAndDoneFlags) {
    // Row 50001 lists 50000, -3 and 20000. It becomes ready once 50000 and 20000 are done, so -3
    // holds nothing back, just like the 0 of row 10001. The positive 99999 does block 60001,
    // although no row has that id.
    Table(
        {{10000, {}}, {10001, {0}}, {50000, {}}, {50001, {50000, -3, 20000}}, {20000, {}}, {60001, {99999}}});
    GameEventManager& events = Manager();
    events.Load();
    EXPECT_TRUE(events.HasEvent(10001));
    EXPECT_FALSE(events.HasEvent(12345));
    EXPECT_TRUE(events.IsReady(10001));   // [0] means no prerequisite
    EXPECT_FALSE(events.IsReady(50001));  // waits for 50000 and 20000
    events.SetDone(50000);
    EXPECT_FALSE(events.IsReady(50001));
    events.SetDone(20000);
    EXPECT_TRUE(events.IsReady(50001));
    EXPECT_FALSE(events.IsReady(60001));  // its prerequisite is not in the table: never ready
    EXPECT_FALSE(events.IsReady(12345));
    events.SetDone(12345);  // not in the table: ignored
    EXPECT_FALSE(events.IsDone(12345));
    EXPECT_TRUE(events.IsDone(50000));
    EXPECT_FALSE(engine::Files::Exists(File()));  // SetDone alone writes nothing
}

TEST_F(GameEventManagerTest, DoneFlagsSurviveARestartInTableOrder) {
    // The table order is neither ascending nor the order of the SetDone calls: 10000 is marked
    // before 20000, yet the file must read [20000,10000].
    Table({{20000, {}}, {10001, {}}, {10000, {}}});
    Manager().Load();
    Manager().SetDone(10000);
    Manager().SetDone(20000);
    Manager().Save();
    EXPECT_EQ(FileText(), "{\"Events\":[20000,10000]}");

    Manager().Load();  // as at the next launch
    EXPECT_TRUE(Manager().IsDone(10000));
    EXPECT_TRUE(Manager().IsDone(20000));
    EXPECT_FALSE(Manager().IsDone(10001));
}

TEST_F(GameEventManagerTest, NothingDoneMeansNoFile) {
    Table({{10000, {}}});
    // Starting from an existing file proves that Save removes it when no event is done, rather
    // than leaving an empty list. The Load after that must also treat the absent file as normal
    // and log nothing.
    ASSERT_TRUE(engine::Files::Write(File(), "{\"Events\":[]}"));
    Manager().Load();
    Manager().Save();
    EXPECT_FALSE(engine::Files::Exists(File()));
    Manager().Load();
    EXPECT_FALSE(Manager().IsDone(10000));
    EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(GameEventManagerTest, IdsTheTableLacksAreSkippedAndForgotten) {
    Table({{10000, {}}, {10001, {}}});
    ASSERT_TRUE(engine::Files::Write(File(), "{\"Events\":[10000,99999]}"));
    Manager().Load();
    EXPECT_TRUE(Manager().IsDone(10000));
    EXPECT_FALSE(Manager().IsDone(99999));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning,
                              File().string() + ": the event 99999 is not in the game-event table; skipped"));
    // Marking a second event and saving shows that 99999 was dropped on load: the new text holds
    // the two table ids only.
    Manager().SetDone(10001);
    Manager().Save();
    EXPECT_EQ(FileText(), "{\"Events\":[10000,10001]}");
}

TEST_F(GameEventManagerTest, DamagedFileCountsNothingDoneAndIsKeptAside) {
    Table({{10000, {}}, {10001, {}}});
    struct Case {
        const char* text;
        bool damaged;
        std::vector<int> done;
    };
    // The first five texts fail as a whole, since the text is no complete JSON or has no "Events"
    // array. The last has a sound array with odd entries: the quoted "10000", 1.5 and 4294967296,
    // too big for a 32-bit int, are passed over one by one, and 10001 still counts.
    const Case cases[] = {
        {"", true, {}},
        {"{\"Events\":[10000", true, {}},
        {"[10000]", true, {}},
        {"{\"Events\":10000}", true, {}},
        {"{\"Other\":[10000]}", true, {}},
        {"{\"Events\":[\"10000\",10001,1.5,4294967296]}", false, {10001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log_.Clear();
        // Removes what the previous case set aside. Otherwise the last case, which expects no
        // ".bad" file, would find the one left by the case before it.
        engine::Files::Delete(Folder().Path() / "event_status.dat.bad");
        ASSERT_TRUE(engine::Files::Write(File(), c.text));
        Manager().Load();
        for (int id : {10000, 10001}) {
            const bool expected = std::find(c.done.begin(), c.done.end(), id) != c.done.end();
            EXPECT_EQ(Manager().IsDone(id), expected) << id;
        }
        EXPECT_EQ(log_.Count(engine::LogLevel::Error), c.damaged ? 1 : 0);
        // The damaged file is kept, not overwritten by the next save.
        EXPECT_EQ(engine::Files::Exists(Folder().Path() / "event_status.dat.bad"), c.damaged);
    }
}

// A folder in place of the file used to count as no file at all, and stayed in the way.
TEST_F(GameEventManagerTest, AFolderInPlaceOfTheFileIsDamagedAndMovedAside) {
    Table({{10000, {}}});
    // A directory now occupies the file's path. Load has to move it to ".bad", or the Save below
    // could not write a file under that name.
    std::filesystem::create_directory(File());
    Manager().Load();
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error,
                              File().string() + " is damaged (a folder); no game event counts as done"));
    EXPECT_TRUE(std::filesystem::is_directory(File().string() + ".bad"));
    Manager().SetDone(10000);
    Manager().Save();
    EXPECT_EQ(FileText(), "{\"Events\":[10000]}");
}

TEST_F(GameEventManagerTest, TutorialOfAnUntutoredEventOnlyMarksItAndSaves) {
    Table({{12345, {}}, {10000, {}}});
    Manager().Load();
    // No Save call follows, so the text checked below was written by DoTutorial itself.
    Manager().DoTutorial(12345);
    EXPECT_TRUE(Manager().IsDone(12345));
    EXPECT_EQ(FileText(), "{\"Events\":[12345]}");
    Manager().DoTutorial(777);  // not in the table: shows nothing, marks nothing, saves the same
    EXPECT_EQ(FileText(), "{\"Events\":[12345]}");
}

TEST_F(GameEventManagerTest, FirstManagerIsTheInstanceAndLoadsWithTheTables) {
    Table({{10000, {}}});
    GameEventManager& first = Manager();
    EXPECT_EQ(GameEventManager::Instance(), &first);
    engine::SceneObject* second = World().CreateObject("Second");
    second->AddComponent<GameEventManager>();
    EXPECT_TRUE(second->IsPendingDestroy());
    // Destruction is deferred: the second object is only pending until a step runs, and then Find
    // no longer returns it.
    Runtime().Step(0.02f);
    EXPECT_EQ(World().Find("Second"), nullptr);
    EXPECT_EQ(GameEventManager::Instance(), &first);

    // The tables' load at start-up loads the events once.
    ASSERT_TRUE(engine::Files::Write(File(), "{\"Events\":[10000]}"));
    // Nothing calls Load directly here. The flag can only come from the manager's own handler on
    // this action.
    RDataSaver::TablesLoadedAction().Invoke();
    EXPECT_TRUE(first.IsDone(10000));

    engine::Destroy(&first.GetObject());
    Runtime().Step(0.02f);
    EXPECT_EQ(GameEventManager::Instance(), nullptr);
    // A count of zero shows that the destroyed manager took its handler off the static action,
    // which outlives it.
    EXPECT_EQ(RDataSaver::TablesLoadedAction().Count(), 0u);
}

}  // namespace
