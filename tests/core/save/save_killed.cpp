// A process killed while it saves leaves the previous document or the new one,
// never a part of one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "core/save/save_manager.h"
#include "core/save/storable_collection.h"
#include "engine/log/log.h"
#include "engine/storage/settings_store.h"
#include "tests/core/core_test.h"
#include "tests/core/save/savables.h"

namespace {

using namespace Quillfen;

constexpr int kLists = 40;       ///< Records of 100 ints each, every one the document's generation.
constexpr int kListLength = 100;

/// Writes one document whose every value is `generation`.
struct GenerationSavable final : ISavable {
    SaveManager* store = nullptr;
    int generation = 0;
    // The generation goes into the first record, every list and the last record. A mixture of two
    // documents then shows up as unequal values, and a document cut short as missing records.
    void Save() override {
        store->SaveObject(static_cast<float>(generation), "generation");  // exact below 2^24
        StorableCollection<int> list;
        list.Collection.assign(kListLength, generation);
        for (int i = 0; i < kLists; ++i) store->SaveObject(list, "list" + std::to_string(i));
        store->SaveObject(Engine::Vector3(generation, generation, generation), "last");
    }
    void Load() override {}
};

// Runs in the forked child and does not return. The ten seconds end the child if the parent fails
// to kill it. _exit skips the exit handlers and static destructors that the child inherited from
// the test process.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& file, int firstGeneration) {
    Engine::SettingsStore settings(file);
    auto store = CoreTest::MakeSaveManager();
    store->UseStore(settings);
    GenerationSavable savable;
    savable.store = store.get();
    store->Register(savable);
    const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (savable.generation = firstGeneration; std::chrono::steady_clock::now() < stop; ++savable.generation)
        store->SaveCurrentState("Kill");
    _exit(0);
}

TEST(CoreSaveKilled, EveryKillLeavesAWholeDocument) {
    CoreTest::CoreWorld w;  // registers the save types the child uses too
    CoreTest::TempDir dir;
    const std::filesystem::path file = dir.path() / "settings.db";
    {
        // The block closes this store before the first fork, and each round closes its own at the
        // end of the loop body: an SQLite connection must not be carried across a fork. The
        // document of generation 0 gives a child killed before its first save something to leave
        // behind.
        Engine::SettingsStore settings(file);
        auto store = CoreTest::MakeSaveManager();
        store->UseStore(settings);
        GenerationSavable first;
        first.store = store.get();
        store->Register(first);
        store->SaveCurrentState("Kill");
    }
    std::random_device seed;
    const unsigned s = seed();
    std::mt19937 random(s);
    std::uniform_int_distribution<int> delayMicroseconds(0, 40000);
    int previous = 0, newer = 0, interrupted = 0;
    for (int kill = 1; kill <= 50; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // Each child starts 100000 higher than the last, so generations rise from kill to kill
        // unless a child saves that many documents. The fiftieth starts at 5000000, well below
        // 2^24 = 16777216, so the float holds the number exactly.
        if (child == 0) SaveUntilKilled(file, kill * 100000);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own: seed " << s;
        // A leftover journal marks a write that was cut short. It has to be looked for before the
        // store is opened, because SQLite then rolls the write back and removes the journal.
        if (std::filesystem::exists(dir.path() / "settings.db-journal")) ++interrupted;

        Engine::SettingsStore settings(file);
        auto store = CoreTest::MakeSaveManager();
        store->UseStore(settings);
        Engine::CapturingLogSink log;
        store->Load("Kill");
        ASSERT_TRUE(log.Entries().empty()) << "kill " << kill << ", seed " << s << ": " << log.Entries().front().message;
        // The 40 lists plus "generation" and "last" make 42 records.
        ASSERT_EQ(store->StoredData.Data.size(), static_cast<std::size_t>(kLists + 2)) << "kill " << kill;
        const int generation = static_cast<int>(store->Get<float>("generation"));
        for (int i = 0; i < kLists; ++i)
            ASSERT_EQ(store->Get<StorableCollection<int>>("list" + std::to_string(i)).Collection,
                      std::vector<int>(kListLength, generation))
                << "kill " << kill << ", list " << i;
        ASSERT_EQ(store->Get<Engine::Vector3>("last"), Engine::Vector3(generation, generation, generation));
        // Equal is allowed: a child killed before its first finished save leaves the previous
        // document in place.
        ASSERT_GE(generation, previous) << "an older document came back";
        newer += generation != previous;
        previous = generation;
    }
    // These counts depend on timing, so they are printed and not asserted.
    std::cout << "50 kills (seed " << s << "): " << newer << " left a newer document, " << interrupted
              << " interrupted a write in progress\n";
}

}  // namespace
