// The preferences file, opened as the game opens it, saved and opened again.

#include "engine/services/Preferences.h"
#include "engine/services/Files.h"
#include "fuzz/FuzzTarget.h"

STONETOWER_FUZZ_TARGET(input) {
    const auto path = fuzz::FuzzEnvironment::Get().WriteDataFile(engine::Preferences::kFileName, input);
    engine::Preferences::Open(path);
    engine::Preferences::GetInt("Music");
    engine::Preferences::GetString("Language");
    // The input itself is not the yardstick, since the first Save may write it in another form.
    // The first written file is compared with the one written after reopening it.
    if (engine::Preferences::Save()) {
        const auto saved = engine::Files::Read(path);
        engine::Preferences::Open(path);
        fuzz::FuzzEnvironment::Require(engine::Preferences::Save() && engine::Files::Read(path) == saved,
                                       "saved preferences open as they were");
    }
    // Preferences are static state, so they are closed before the next input.
    engine::Preferences::Close();
}
