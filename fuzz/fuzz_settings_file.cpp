// The settings store opened over any file: damaged databases are set aside, never a crash.
#include <filesystem>

#include "engine/storage/settings_store.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = FuzzSupport::Scratch() / "store";
    std::filesystem::remove_all(folder);
    FuzzSupport::WriteScratch("store/settings.db", data, size);
    Engine::SettingsStore::UseDataDirectory(folder);
    // Failures are reported to the player by the save store; the harness looks for crashes and leaks.
    Engine::SettingsStore& store = Engine::SettingsStore::Shared();
    (void)store.GetString("Auto");
    (void)store.SetString("Auto", "{\"Data\":[]}");
    (void)store.GetString("Auto");
    (void)store.TakeDamageReport();
    Engine::SettingsStore::UseDataDirectory({});
    return 0;
}
