/*
 * Follows the save store from opening to the file on disk. RSaverWrapper works with raw key names,
 * and RDataSaver adds configured keys with limits and change announcements on top of the same
 * store. Init reads the files; after that a save changes memory and is written at once or a little
 * later, depending on how recent the last write was. A text or a received copy replaces the whole
 * store or nothing. Tests that check the file step the runtime first, so that the next save is
 * written at once.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"
#include "framework/utils/RUtils.h"
#include "tests/framework/save/SaveStoreFixture.h"

namespace {

using Ruvan::DataKeyEnum;
using Ruvan::RDataSaver;
using Ruvan::RSaverWrapper;

// Gives the form in which a copy of the store travels: GetString returns it and HandleNetData
// expects it.
std::string Base64(const std::string& bytes) {
    return Ruvan::RUtils::Base64Encrypting(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

class SaveStoreTest : public testing_support::SaveStoreFixture {
  protected:
    std::filesystem::path DataFile() const { return Folder().Path() / "Data.dat"; }
    // An absent file gives a null value, which equals no object, so a comparison fails cleanly;
    // text that is not JSON makes parse throw and fails the test.
    nlohmann::json FileContent() const {
        const auto text = engine::Files::Read(DataFile());
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    // A configured integer under None that announces its changes.
    void ConfigureInt() {
        RDataSaver::UseDataConfig(
            Config([](Ruvan::RDataConfig& c) { c.intDataDic[DataKeyEnum::None].boardcastChange = true; }));
        // Only the direction is recorded: true for a rise, false for a fall.
        RDataSaver::DataChangedAction().Add(
            engine::ListenerId::Keyed(this, 1),
            [this](DataKeyEnum, bool increased) { changes_.push_back(increased); });
    }
    std::vector<bool> changes_;
};

TEST_F(SaveStoreTest, NothingIsReadOrWrittenBeforeTheStoreOpens) {
    // While the store is closed, a load gives the caller's default and a save is dropped without
    // creating the file.
    EXPECT_EQ(RSaverWrapper::Load("gold", 7), 7);
    RSaverWrapper::Save("gold", 3);
    EXPECT_FALSE(engine::Files::Exists(DataFile()));
    EXPECT_EQ(RSaverWrapper::GetString(), "");
}

TEST_F(SaveStoreTest, BurstOfSavesWritesAtOnceThenOnceDeferred) {
    Runtime().Step(0.2f);  // more than 0.1 s of real time since start-up
    RSaverWrapper::Init();
    RSaverWrapper::Save("a", 1);
    EXPECT_EQ(FileContent(), (nlohmann::json{{"a", 1}}));
    // Only 0.05 s after the first write, the next save falls inside the 0.1 s window and has to
    // wait.
    Runtime().Step(0.05f);
    RSaverWrapper::Save("b", 2);  // starts the 0.15 s deferred write
    Runtime().Step(0.04f);
    RSaverWrapper::Save("c", 3);  // still within 0.1 s, and a write is pending already
    EXPECT_EQ(FileContent(), (nlohmann::json{{"a", 1}}));
    // Both waiting saves share one timer: the second neither adds another nor writes early.
    EXPECT_EQ(Ruvan::RTimerManager::Timers().size(), 1u);
    // The deferred write has 0.15 - 0.04 = 0.11 s left, so 0.2 s is enough. It writes the store as
    // it then is, with c included.
    Runtime().RunFor(0.2f, 0.02f);
    EXPECT_EQ(FileContent(), (nlohmann::json{{"a", 1}, {"b", 2}, {"c", 3}}));
}

TEST_F(SaveStoreTest, ConfiguredIntegerIsClampedAndAnnouncesItsChanges) {
    Runtime().Step(0.2f);
    RSaverWrapper::Init();
    ConfigureInt();
    RDataSaver::SetInt(DataKeyEnum::None, -5);  // clamped to 0, which it already is
    EXPECT_TRUE(changes_.empty());
    // A set that changes nothing is not saved either, so no file appears.
    EXPECT_FALSE(engine::Files::Exists(DataFile()));
    RDataSaver::SetInt(DataKeyEnum::None, 3);
    RDataSaver::SetInt(DataKeyEnum::None, 7);
    RDataSaver::SetInt(DataKeyEnum::None, 3);
    // The steps are 0 to 3, 3 to 7 and 7 to 3: two rises and a fall.
    EXPECT_EQ(changes_, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(RDataSaver::GetInt(DataKeyEnum::None), 3);
    RDataSaver::SetInt(DataKeyEnum::None, -5);
    EXPECT_EQ(RDataSaver::GetInt(DataKeyEnum::None), 0);
    // The default of -1 would come back if nothing were stored, so the 0 shows that the clamped
    // value itself went into the store.
    EXPECT_EQ(RSaverWrapper::Load("None", -1), 0);
    EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(SaveStoreTest, ConfiguredValuesOfEachKindReadTheirStoredValues) {
    Runtime().Step(0.2f);
    RSaverWrapper::Init();
    // Stored under the raw name before the key is configured, to show that the configured string
    // takes its first value from the store.
    RSaverWrapper::Save("None", std::string("hello"));
    RDataSaver::UseDataConfig(Config([](Ruvan::RDataConfig& c) { c.stringDataDic[DataKeyEnum::None]; }));
    EXPECT_EQ(RDataSaver::GetString(DataKeyEnum::None), "hello");
    RDataSaver::SetString(DataKeyEnum::None, "world");
    EXPECT_EQ(RSaverWrapper::Load<std::string>("None", ""), "world");

    // A configured date-time that was never stored reads the store's default date.
    RDataSaver::UseDataConfig(Config([](Ruvan::RDataConfig& c) { c.dateTimeDataDic[DataKeyEnum::None]; }));
    // None still holds the string "world" at this point, so the default date also stands in for a
    // stored value of another kind.
    EXPECT_EQ(RDataSaver::GetDateTime(DataKeyEnum::None), RDataSaver::DefaultDateTime);
    EXPECT_EQ(RDataSaver::DefaultDateTime, Ruvan::RDateTimeText::Make(2020, 6, 1));

    RDataSaver::UseDataConfig(Config([](Ruvan::RDataConfig& c) {
        auto& f = c.floatDataDic[DataKeyEnum::None];
        f.minValue = -1.0f;
        f.maxValue = 2.5f;
    }));
    // 9 is cut to the upper limit of 2.5, while -0.5 lies between -1 and 2.5 and is kept.
    RDataSaver::SetFloat(DataKeyEnum::None, 9.0f);
    EXPECT_FLOAT_EQ(RDataSaver::GetFloat(DataKeyEnum::None), 2.5f);
    RDataSaver::SetFloat(DataKeyEnum::None, -0.5f);
    EXPECT_FLOAT_EQ(RDataSaver::GetFloat(DataKeyEnum::None), -0.5f);
}

TEST_F(SaveStoreTest, UnconfiguredKeysAreLoggedAndGoToTheFile) {
    Runtime().Step(0.2f);
    RSaverWrapper::Init();
    RDataSaver::SetLong(DataKeyEnum::None, std::int64_t{1} << 33);
    // Without a configuration the value makes the round trip through the store under the key's
    // name, and 1 << 33 shows that it keeps 64 bits.
    EXPECT_EQ(RDataSaver::GetLong(DataKeyEnum::None), std::int64_t{1} << 33);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "None没有在RDataConfig中配置！"));
    EXPECT_EQ(RDataSaver::GetDataTimer(DataKeyEnum::None), nullptr);
    // An unconfigured date-time falls back to the current local time, not to DefaultDateTime as a
    // configured one does. None holds a long here.
    EXPECT_EQ(RDataSaver::GetDateTime(DataKeyEnum::None), now_);  // absent: now
    EXPECT_FALSE(RDataSaver::GetBool(DataKeyEnum::None));         // a long is not a bool
}

TEST_F(SaveStoreTest, KeyConfiguredTwiceStopsTheReading) {
    RSaverWrapper::Init();
    RDataSaver::UseDataConfig(Config([](Ruvan::RDataConfig& c) {
        c.boolDataDic[DataKeyEnum::None];
        c.intDataDic[DataKeyEnum::None];
        // A timer may share its key with a value; the clash reported below is between the bool and
        // the integer.
        c.dataTimerDic[DataKeyEnum::None].executeTSKey = static_cast<DataKeyEnum>(5);
    }));
    EXPECT_TRUE(log_.Contains(
        engine::LogLevel::Error,
        "save store configuration: the key None is configured as Bool and as Int; reading stopped"));
    // The error ends the reading of values but does not remove the configuration, so the timer is
    // still found with the key it was given.
    EXPECT_EQ(RDataSaver::GetDataTimer(DataKeyEnum::None)->executeTSKey, static_cast<DataKeyEnum>(5));
}

TEST_F(SaveStoreTest, ReceivedCopyReplacesTheStoreOnlyWhenNewer) {
    Runtime().Step(0.2f);
    RSaverWrapper::Init();
    ConfigureInt();
    RDataSaver::SetInt(DataKeyEnum::None, 5);
    RSaverWrapper::Save("other", std::string("local"));
    // SetInt wrote at once and the save of "other" was deferred. This step lets it reach the file,
    // so that the content taken below is final.
    Runtime().Step(0.2f);

    const auto copyWith = [](int value) {
        Ruvan::RCachedFile copy;
        copy.Save("None", value);
        copy.Save("other", std::string("received"));
        return Base64(copy.Bytes());
    };
    const nlohmann::json before = FileContent();
    // The last argument asks for a comparison by the given key: the copy has to hold a higher
    // value than the store's 5.
    EXPECT_FALSE(RDataSaver::HandleNetData(copyWith(5), DataKeyEnum::None, true));  // equal is not newer
    EXPECT_FALSE(RDataSaver::HandleNetData(copyWith(4), DataKeyEnum::None, true));
    EXPECT_FALSE(RDataSaver::HandleNetData("not base64!", DataKeyEnum::None, true));
    EXPECT_FALSE(RDataSaver::HandleNetData(Base64("[1]"), DataKeyEnum::None, true));
    // The copy's 9 would win against 5, so the refusal can only come from the key it is asked to
    // compare by.
    EXPECT_FALSE(
        RDataSaver::HandleNetData(copyWith(9), static_cast<DataKeyEnum>(3), true));  // not configured
    EXPECT_EQ(FileContent(), before);

    // Without the comparison even a lower value replaces the store.
    EXPECT_TRUE(RDataSaver::HandleNetData(copyWith(4), DataKeyEnum::None, false));
    EXPECT_EQ(RSaverWrapper::Load<std::string>("other", ""), "received");  // the whole copy
    Runtime().Step(0.2f);
    EXPECT_EQ(FileContent()["other"], "received");
}

TEST_F(SaveStoreTest, GetStringIsTheFileInBase64) {
    RSaverWrapper::Init();
    EXPECT_EQ(RSaverWrapper::GetString(), "");
    RSaverWrapper::Save("a", 1);
    EXPECT_EQ(RSaverWrapper::GetString(), Base64("{\"a\":1}"));
    // Takes plain JSON, not the Base64 that GetString returns, and replaces the whole store: a is
    // gone afterwards.
    RSaverWrapper::LoadFromString("{\"b\":2}");
    EXPECT_FALSE(RSaverWrapper::KeyExists("a"));
    EXPECT_EQ(RSaverWrapper::Load("b", 0), 2);
    // Text that cannot be parsed leaves the store as it was.
    RSaverWrapper::LoadFromString("{broken");
    EXPECT_EQ(RSaverWrapper::Load("b", 0), 2);
    EXPECT_EQ(RSaverWrapper::SaveDataToJson(), "");
}

// The store holds single values. A list or an object in it, from the file, a text or a received
// copy, is no record of it: nesting it deep enough used to crash the next write.
TEST_F(SaveStoreTest, ListsAndObjectsAreNoStoreWhereverTheyComeFrom) {
    // The good values come before the nested lists, so the test fails if a reader keeps what it
    // had parsed up to that point.
    const std::string deep =
        "{\"a\":1,\"None\":9,\"deep\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    ConfigureInt();
    for (const std::string& text :
         {deep, std::string(R"({"a":1,"None":9,"list":[1]})"), std::string(R"({"a":1,"None":9,"o":{}})")}) {
        SCOPED_TRACE(text.substr(0, 20));
        Restart();
        // Restart brings the managers back to their initial state, so the configuration and its
        // listener have to be set up again in each pass.
        ConfigureInt();
        Runtime().Step(0.2f);
        // The log and the .bad file are cleared so that what is found below comes from this text
        // and not from the one before.
        log_.Clear();
        engine::Files::Delete(Folder().Path() / "Data.dat.bad");
        // The file has to be in place before Init, which is what reads it.
        ASSERT_TRUE(engine::Files::Write(DataFile(), text));
        RSaverWrapper::Init();
        EXPECT_FALSE(RSaverWrapper::KeyExists("a"));
        EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, DataFile().string() + " is damaged ("));
        EXPECT_EQ(engine::Files::Read(Folder().Path() / "Data.dat.bad"), text);
        RSaverWrapper::Save("b", 2);
        EXPECT_EQ(FileContent(), nlohmann::json({{"b", 2}}));

        RSaverWrapper::LoadFromString(text);
        EXPECT_EQ(RSaverWrapper::Load("b", 0), 2);
        // The text's None of 9 is higher than the store's value, so the comparison would let it
        // through; its list or object is what gets it refused.
        EXPECT_FALSE(RDataSaver::HandleNetData(Base64(text), DataKeyEnum::None, true));
        EXPECT_EQ(RSaverWrapper::Load("b", 0), 2);
    }
}

// A link to an endless device in place of the file used to eat memory until allocation failed.
TEST_F(SaveStoreTest, AFileThatIsNoRegularFileIsDamaged) {
    // Reading /dev/zero never reaches an end, so the file's kind has to be checked before its
    // content is read.
    std::filesystem::create_symlink("/dev/zero", DataFile());
    Runtime().Step(0.2f);
    RSaverWrapper::Init();
    EXPECT_TRUE(
        log_.Contains(engine::LogLevel::Error,
                      DataFile().string() + " is damaged (not a regular file); the save store starts empty"));
    // The link itself is moved aside, not what it points to, which leaves the name free for the
    // regular file written by the next save.
    EXPECT_TRUE(std::filesystem::is_symlink(Folder().Path() / "Data.dat.bad"));
    RSaverWrapper::Save("b", 2);
    EXPECT_EQ(FileContent(), nlohmann::json({{"b", 2}}));
}

TEST_F(SaveStoreTest, DamagedFilesStartEmptyAndAreKeptAside) {
    ASSERT_TRUE(engine::Files::Write(DataFile(), "{\"a\":"));
    // Well-formed JSON, but a list where an object is expected. Init opens both files, hence the
    // two errors below.
    ASSERT_TRUE(engine::Files::Write(Folder().Path() / "NewData.dat", "[]"));
    RSaverWrapper::Init();
    EXPECT_FALSE(RSaverWrapper::KeyExists("a"));
    EXPECT_TRUE(RDataSaver::saveData().IntDic.empty());
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(engine::Files::Exists(Folder().Path() / "Data.dat.bad"));
    EXPECT_TRUE(engine::Files::Exists(Folder().Path() / "NewData.dat.bad"));

    RDataSaver::saveData().IntDic[DataKeyEnum::None] = 4;
    RSaverWrapper::SaveFile();
    RSaverWrapper::LoadFile();
    EXPECT_EQ(RDataSaver::saveData().IntDic.at(DataKeyEnum::None), 4);
}

}  // namespace
