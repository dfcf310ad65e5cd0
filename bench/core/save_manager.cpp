// SaveCurrentState and Load of a document of 10,000 records, against
// nlohmann-json alone serialising and parsing the same document from and to
// the same C++ values (the JSON work any save store has to do), and the
// settings store writing and reading the finished text alone.
#include <benchmark/benchmark.h>

#include <charconv>
#include <filesystem>
#include <random>

#include <nlohmann/json.hpp>

#include "core/register_types.h"
#include "core/save/float_text.h"
#include "core/save/save_manager.h"
#include "core/save/storable_collection.h"
#include "core/save/type_tag.h"
#include "engine/reflect/describe.h"
#include "engine/storage/settings_store.h"

namespace {

using namespace Quillfen;
using Json = nlohmann::ordered_json;
using Engine::Quaternion;
using Engine::Vector3;

// Since 10,000 is 6 × 1,666 + 4, kinds 0 to 3 get 1,667 records and kinds 4 and 5 get 1,666.
constexpr int kRecords = 10000;

/// The values of the document: records cycle through six kinds, as the game's savables write them.
struct Values {
    // Each kind has its own vector, filled in record order, so the value of record i sits at index
    // i / 6 in the vector of kind i % 6. The keys vector has one entry per record and is indexed
    // by i itself.
    std::vector<float> floats;
    std::vector<bool> bools;
    std::vector<Vector3> vectors;
    std::vector<Quaternion> rotations;
    std::vector<StorableCollection<int>> ints;
    std::vector<StorableCollection<StringPair<bool>>> pairs;
    std::vector<std::string> keys;

    /// The document's values, the same in every run.
    static Values Make() {
        Values v;
        v.Fill();
        return v;
    }

private:
    void Fill() {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> f(-100, 100);
        for (int i = 0; i < kRecords; ++i) {
            keys.push_back("key_" + std::to_string(i));
            switch (i % 6) {
                case 0: floats.push_back(f(random)); break;
                // Records of this kind are 1, 7, 13, 19 and so on, whose remainders by 4 are 1, 3,
                // 1, 3, so the values alternate between true and false.
                case 1: bools.push_back(i % 4 == 1); break;
                case 2: vectors.emplace_back(f(random), f(random), f(random)); break;
                // The four random components are scaled to unit length, which a quaternion needs
                // to stand for a pure rotation.
                case 3: rotations.push_back(glm::normalize(Quaternion(f(random), f(random), f(random), f(random)))); break;
                // Five numbers follow the record and three are fixed, so record 10 holds 10, 11,
                // 12, 13, 14, 7, 8, 9.
                case 4: ints.push_back({{i, i + 1, i + 2, i + 3, i + 4, 7, 8, 9}}); break;
                case 5: pairs.push_back({{{"$met_" + std::to_string(i), true}, {"$has_" + std::to_string(i), false}}}); break;
            }
        }
    }
};

class Savable final : public ISavable {
public:
    // Keeps references to both arguments, so the store and the values must outlive this object.
    Savable(SaveManager& store, const Values& values) : store(store), values(values) {}
    void Save() override {
        // n[k] counts the records of kind k written so far and serves as the index into that
        // kind's vector. At i = 13 the kind is 1 and n[1] is 2, after records 1 and 7, so bools[2]
        // is saved. The counters start at zero on each call, so repeated saves write the same
        // values under the same keys.
        std::size_t n[6] = {};
        for (int i = 0; i < kRecords; ++i) {
            const std::string& key = values.keys[i];
            switch (i % 6) {
                case 0: store.SaveObject(values.floats[n[0]++], key); break;
                // The cast hands SaveObject a plain bool, whatever type the bit-packed vector's
                // operator[] returns.
                case 1: store.SaveObject(static_cast<bool>(values.bools[n[1]++]), key); break;
                case 2: store.SaveObject(values.vectors[n[2]++], key); break;
                case 3: store.SaveObject(values.rotations[n[3]++], key); break;
                case 4: store.SaveObject(values.ints[n[4]++], key); break;
                case 5: store.SaveObject(values.pairs[n[5]++], key); break;
            }
        }
    }
    // Reads nothing back, so this savable adds no work of its own to BM_Load.
    void Load() override {}

private:
    SaveManager& store;
    const Values& values;
};

/// Everything the benchmarks share: types, a settings store in a temporary directory, the values.
struct Fixture {
    Fixture() {
        std::random_device seed;
        // The random suffix keeps separate runs from sharing one directory and its database.
        dir = std::filesystem::temp_directory_path() / ("quillfen-bench-" + std::to_string(seed()));
        RegisterCoreTypes(registry);
        settings = std::make_unique<Engine::SettingsStore>(dir / "settings.db");
        store = std::make_shared<SaveManager>();
        store->PlayerHealth.Constant = 1;
        store->KidHealth.Constant = 1;
        store->UseStore(*settings);
        savable = std::make_unique<Savable>(*store, values);
        // Registration has to come before the save below, because the records in the saved text
        // come from this savable.
        store->Register(*savable);
        store->SaveCurrentState("Auto");
        // This text is the reference document: BM_NlohmannParse parses it,
        // BM_SettingsStoreWriteAndRead copies it, and the throughput figures use its size. Two
        // value() calls are needed, one for the outcome of the read and one for the text that may
        // be absent.
        text = settings->GetString("Auto").value().value();
        // Entries 0 and 1 stay empty because BM_NlohmannSerialise writes "float" and "bool"
        // directly. Computing the longer tags here keeps that work out of its timed loop.
        tags[2] = QualifiedTag("Engine.Vector3");
        tags[3] = QualifiedTag("Engine.Quaternion");
        tags[4] = QualifiedTag("Quillfen.StorableCollection[[int]]");
        tags[5] = QualifiedTag("Quillfen.StorableCollection[[" + QualifiedTag("Quillfen.StringPair[[bool]]") + "]]");
    }
    ~Fixture() {
        // The settings store is released before the directory is deleted, because its database
        // file lives there. The error_code overload then reports a failed deletion through ec
        // instead of throwing out of the destructor.
        settings.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    Engine::TypeRegistry registry;
    std::unique_ptr<Engine::SettingsStore> settings;
    std::shared_ptr<SaveManager> store;
    // This initialiser runs before the constructor body, so the values are complete when Savable
    // binds a reference to them. Being declared ahead of savable, they are also destroyed after
    // it.
    Values values = Values::Make();
    std::unique_ptr<Savable> savable;
    std::string text;
    std::string tags[6];
};

// The fixture is built on the first call and reused afterwards. Callers fetch it before their
// timed loop, so the set-up cost stays out of the measurements.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_SaveCurrentState(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) f.store->SaveCurrentState("Auto");
    // The benchmarks here count the same number of bytes per iteration, the size of the text saved
    // by the fixture, so their rates can be compared directly.
    state.SetBytesProcessed(state.iterations() * static_cast<long>(f.text.size()));
}
BENCHMARK(BM_SaveCurrentState)->Unit(benchmark::kMillisecond);

void BM_NlohmannSerialise(benchmark::State& state) {
    Fixture& f = Shared();
    const Values& v = f.values;
    for (auto _ : state) {
        // The document is nested text: a structured value is first dumped to a string of its own,
        // and that string is then stored under "Value", so the final dump has to escape its
        // quotes.
        Json records = Json::array();
        std::size_t n[6] = {};
        for (int i = 0; i < kRecords; ++i) {
            Json value = Json::object();
            std::string type, text;
            switch (i % 6) {
                case 0: type = "float", text = FloatText(v.floats[n[0]++]); break;
                case 1: type = "bool", text = v.bools[n[1]++] ? "True" : "False"; break;
                case 2: {
                    const Vector3& p = v.vectors[n[2]++];
                    value["x"] = p.x;
                    value["y"] = p.y;
                    value["z"] = p.z;
                    break;
                }
                case 3: {
                    const Quaternion& q = v.rotations[n[3]++];
                    value["x"] = q.x;
                    value["y"] = q.y;
                    value["z"] = q.z;
                    value["w"] = q.w;
                    break;
                }
                case 4: value["Collection"] = v.ints[n[4]++].Collection; break;
                case 5: {
                    Json& list = value["Collection"] = Json::array();
                    for (const auto& p : v.pairs[n[5]++].Collection) {
                        Json pair = Json::object();
                        pair["Key"] = p.Key;
                        pair["Value"] = p.Value;
                        list.push_back(std::move(pair));
                    }
                    break;
                }
            }
            // Only kinds 0 and 1 have set a type by now. For the others the comma operator puts
            // both assignments under the if, so the tag is filled in and the object built above
            // becomes the text.
            if (type.empty()) type = f.tags[i % 6], text = value.dump();
            Json record = Json::object();
            record["Key"] = v.keys[i];
            record["Type"] = std::move(type);
            record["Value"] = std::move(text);
            records.push_back(std::move(record));
        }
        Json doc = Json::object();
        doc["Data"] = std::move(records);
        std::string out = doc.dump();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(f.text.size()));
}
BENCHMARK(BM_NlohmannSerialise)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) f.store->Load("Auto");
    state.SetBytesProcessed(state.iterations() * static_cast<long>(f.text.size()));
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_NlohmannParse(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        Values out;  // filled afresh, like the dictionary
        Json doc = Json::parse(f.text);
        int i = 0;
        for (const Json& r : doc["Data"]) {
            // Binds to the string inside doc without copying it, which is valid because doc lives
            // until the end of the iteration.
            const std::string& text = r["Value"].get_ref<const std::string&>();
            // The kind is taken from the record's position, not from its "Type", so this relies on
            // the records standing in the order Savable wrote them.
            switch (i++ % 6) {
                case 0: {
                    float x = 0;
                    std::from_chars(text.data(), text.data() + text.size(), x);
                    out.floats.push_back(x);
                    break;
                }
                case 1: out.bools.push_back(text == "True"); break;
                case 2: {
                    Json j = Json::parse(text);
                    out.vectors.emplace_back(j["x"].get<float>(), j["y"].get<float>(), j["z"].get<float>());
                    break;
                }
                case 3: {
                    Json j = Json::parse(text);
                    // The constructor takes w first, although the text stores the components as x,
                    // y, z, w.
                    out.rotations.emplace_back(j["w"].get<float>(), j["x"].get<float>(), j["y"].get<float>(), j["z"].get<float>());
                    break;
                }
                case 4: out.ints.push_back({Json::parse(text)["Collection"].get<std::vector<int>>()}); break;
                case 5: {
                    StorableCollection<StringPair<bool>> c;
                    for (const Json& p : Json::parse(text)["Collection"])
                        c.Collection.push_back({p["Key"].get<std::string>(), p["Value"].get<bool>()});
                    out.pairs.push_back(std::move(c));
                    break;
                }
            }
            out.keys.push_back(r["Key"].get<std::string>());
        }
        benchmark::DoNotOptimize(out.keys.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(f.text.size()));
}
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);

void BM_SettingsStoreWriteAndRead(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        // A separate name leaves the "Auto" document, which BM_Load reads, untouched. A failed
        // write ends the run with the store's own message; the break is needed because
        // SkipWithError does not leave the loop by itself.
        if (Engine::Status written = f.settings->SetString("Copy", f.text); !written) {
            state.SkipWithError(written.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(f.settings->GetString("Copy").value()->size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(f.text.size()));
}
BENCHMARK(BM_SettingsStoreWriteAndRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
