/*
 * These tests hold the game to one rule for static data: whatever can change must sit in an
 * RManagerState, where a registry reset reaches it. The first two feed small snippets to StateScan
 * and compare the reported lines and owners, so the scanner is proved before it is trusted with
 * real sources. The next two walk the game folders on disk, comparing what the scanner finds in
 * the text with the names the running registry knows. The last one changes several states, calls
 * ResetAll and checks that each is back at its starting value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "framework/log/RDebugger.h"
#include "framework/singletons/RManagerRegistry.h"
#include "framework/singletons/RManagerState.h"
#include "framework/timers/RTimerManager.h"
#include "tests/framework/singletons/StateScan.h"
#include "tests/framework/support/FrameworkFixture.h"

namespace {

namespace fs = std::filesystem;
using state_scan::StateScan;

// The folders of the game's code; those not written yet are skipped.
constexpr const char* kGameFolders[] = {"framework", "units",     "hero",    "items",
                                        "npcs",      "behaviour", "screens", "account"};
// The registry itself: its roll is what every reset walks, so nothing resets it.
constexpr const char* kRegistrySource = "framework/singletons/RManagerRegistry.cpp";

// Collects the headers and sources under the game folders as full paths. The extension test is
// exact, so files ending in anything but .h or .cpp are left out.
std::vector<fs::path> GameSources() {
    std::vector<fs::path> files;
    const fs::path root(STONETOWER_SOURCE_DIR);
    for (const char* folder : kGameFolders) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order, and sorting keeps failures in the same order
    // from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// The path below the source root with forward slashes on every platform, which lets it be compared
// with kRegistrySource.
std::string Relative(const fs::path& file) {
    return fs::relative(file, STONETOWER_SOURCE_DIR).generic_string();
}

// One snippet and the lines the scanner must report for it, counted from 1 in the order they
// occur. An empty list means that nothing may be flagged.
struct ScanCase {
    const char* name;
    const char* code;
    std::vector<int> flaggedLines;
};

TEST(StateScanTest, FlagsChangeableStaticStorageOutsideAStateObject) {
    const ScanCase cases[] = {
        {"a static data member", "class RFoo {\n  inline static int _count = 0;\n};", {2}},
        {"a static member behind an access label",
         "class RFoo {\n  public:\n    static std::vector<int> Ids;\n};",
         {3}},
        {"a static member holding a callback",
         "struct RFoo {\n  static std::function<void()> hook;\n};",
         {2}},
        {"a braced static member", "class RFoo {\n  inline static Vector2 _factor{0.0f};\n};", {2}},
        {"a static member whose type names const",
         "class RFoo {\n  inline static std::map<const Object*, Info> _dic =\n      NewDic();\n};",
         {2}},
        {"constants and static functions",
         "class RFoo {\n  static constexpr int kMax = 4;\n  inline static const Date kDay = Make(1);\n"
         "  static std::shared_ptr<RTimer> AddTimer(float interval,\n      int time = 1);\n"
         "  static T* Instance() { return nullptr; }\n  int perObject = 0;\n};",
         {}},
        {"a static local", "int Next() {\n  static int calls = 0;\n  return ++calls;\n}", {2}},
        {"a constant static local",
         "const Table& T() {\n  static const Table table = {1, 2};\n  return table;\n}",
         {}},
        {"a static local in a lambda",
         "void F() {\n  const auto f = [] {\n    static int n = 0;\n    return ++n;\n  };\n}",
         {3}},
        {"namespace-scope variables",
         "namespace {\nint counter = 0;\nstd::map<int, std::string> cache;\n"
         "constexpr float kGap = 0.1f;\nvoid Helper(int x);\n}  // namespace\nint RFoo::count = 0;",
         {2, 3, 7}},
        {"a struct's members and a loop",
         "struct State {\n  int x = 0;\n};\nvoid F() {\n"
         "  for (int i = 0; i < 3; ++i) {\n    x += i;\n  }\n}",
         {}},
        {"words in comments and texts", "// static int x;\nvoid F() {\n  Log(\"static int y;\");\n}", {}},
        {"the state object",
         "namespace {\nstruct State {\n  int id = 0;\n};\nRManagerState<State> state(\"RFoo\");\n}",
         {}},
        {"a state object as a class member",
         "class RFoo {\n  inline static RManagerState<State> state{\"RFoo\"};\n};",
         {2}},
    };
    for (const ScanCase& c : cases) {
        std::vector<int> lines;
        for (const state_scan::Finding& f : StateScan::Scan(c.code).outside)
            lines.push_back(f.line);
        // Comparing whole vectors catches a missing line, an extra one and a wrong order alike.
        EXPECT_EQ(lines, c.flaggedLines) << c.name;
    }
}

// The first state is named by a literal, so its owner can be read from the text. The second gets
// its name from a call at run time, which leaves the owner empty, and it stands inside a function.
TEST(StateScanTest, ReadsTheOwnerOfAStateObject) {
    const auto result = StateScan::Scan(
        "namespace {\nstruct State {};\nRManagerState<State> state(\"RTimerManager\");\n}\n"
        "T& Get() {\n  static RManagerState<T> held(TypeName(typeid(T)));\n  return *held;\n}");
    ASSERT_EQ(result.states.size(), 2u);
    EXPECT_EQ(result.states[0].owner, "RTimerManager");
    EXPECT_TRUE(result.states[0].atNamespaceScope);
    EXPECT_EQ(result.states[1].owner, "");
    EXPECT_FALSE(result.states[1].atNamespaceScope);
}

// Every static value of the game's code that can change lives in a manager's state object, so the
// registry's reset reaches it.
TEST(ManagerStateTest, TheGameKeepsNoChangeableStaticsOutsideStateObjects) {
    const std::vector<fs::path> files = GameSources();
    // Guards against a pass on nothing: with a wrong source root the list would be empty and the
    // loop below would check no file.
    ASSERT_GT(files.size(), 100u);
    for (const fs::path& file : files) {
        if (Relative(file) == kRegistrySource) continue;
        for (const state_scan::Finding& f : StateScan::ScanFile(file).outside)
            ADD_FAILURE() << Relative(file) << ":" << f.line << ": " << f.declaration
                          << " keeps state outside the manager's RManagerState";
    }
}

// A source file's state object is the state of the class the file is named after, one per file,
// and it has joined the registry.
TEST(ManagerStateTest, EachSourceFileStateIsItsManagersAndHasJoined) {
    const std::vector<std::string> members = Ruvan::RManagerRegistry::Members();
    // A set drops repeats, so its size falls below the list's as soon as two members share a name.
    EXPECT_EQ(std::set<std::string>(members.begin(), members.end()).size(), members.size())
        << "two state objects joined under one name";
    int found = 0;
    for (const fs::path& file : GameSources()) {
        int here = 0;
        for (const state_scan::StateObject& s : StateScan::ScanFile(file).states) {
            // States held inside functions are passed over, since their names may be computed at
            // run time and need not match the file.
            if (!s.atNamespaceScope) continue;
            ++here;
            ++found;
            // The stem is the file name without folder and extension: a state in RFoo.cpp must be
            // named "RFoo".
            EXPECT_EQ(s.owner, file.stem().string()) << Relative(file) << ":" << s.line;
            EXPECT_NE(std::find(members.begin(), members.end(), s.owner), members.end())
                << Relative(file) << ":" << s.line << ": " << s.owner << " has not joined the registry";
        }
        EXPECT_LE(here, 1) << Relative(file) << " has more than one state object";
    }
    // A floor on the total, so that a scanner which no longer recognises state objects cannot make
    // this test pass by finding none.
    EXPECT_GE(found, 15);
}

// The vector starts with a 7 rather than empty, which tells a return to the initial values apart
// from mere clearing.
struct Counters {
    int calls = 0;
    std::vector<int> seen{7};
};
// Stands at namespace scope like the game's own states. The test never resets it directly, so its
// values can only go back through the registry.
Ruvan::RManagerState<Counters> counters("ManagerStateTest");

class ManagerRegistryTest : public testing_support::FrameworkFixture {};

// Every state is moved off its starting value before the reset, otherwise the checks after it
// would hold even if ResetAll did nothing.
TEST_F(ManagerRegistryTest, ResetAllGivesEveryStateItsInitialValues) {
    counters->calls = 3;
    counters->seen.push_back(8);
    Ruvan::RDebugger::Init();
    // The result is kept so that its id can be compared with that of the first timer added after
    // the reset.
    const auto first = Ruvan::RTimerManager::AddTimer(1.0f, [] {});
    Ruvan::RManagerRegistry::ResetAll();
    EXPECT_EQ(counters->calls, 0);
    EXPECT_EQ(counters->seen, std::vector<int>{7});
    EXPECT_FALSE(Ruvan::RDebugger::Switch());
    EXPECT_TRUE(Ruvan::RTimerManager::Timers().empty());
    EXPECT_EQ(Ruvan::RTimerManager::AddTimer(1.0f, [] {})->id, first->id);  // ids count from the start again
}

}  // namespace
