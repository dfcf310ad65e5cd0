/*
 * Builds a bank of pure tones and its sound files, runs world and sound engine in step, and
 * measures the render. The constructor registers the types, writes the wave files, loads the JSON
 * from Bank and then adds the engine to the world. A test then makes assets and components,
 * changes values and calls Frame or Frames. The samples these return go to ToneDb, which reads one
 * frequency, so the tone tells which sound played. Bank, the files written and the tone list must
 * agree on names and frequencies.
 */
#include "tests/audio/game_audio_fixture.h"

#include <cmath>
#include <sstream>

#include "audio/registration/register_types.h"
#include "core/register_types.h"
#include "engine/dialogue/register_types.h"
#include "engine/physics/register_types.h"
#include "engine/reflect/describe.h"
#include "engine/render/register_types.h"
#include "engine/ui/register_types.h"
#include "inventory/register_types.h"
#include "story/register_types.h"

namespace GameAudioTest {
namespace {

// Every tone the bank plays, each at its own frequency so a render tells them apart.
constexpr int kTones[] = {300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1300, 1500, 1700, 1900,
                          2000, 2500, 3000, 3500, 4000, 5000, 5500};

std::string Bank() {
    std::ostringstream b;
    b << R"({"parameters": [{"name": "P", "min": 0, "max": 10, "default": 0},
                            {"name": "Level", "min": -100, "max": 0, "default": -100},
                            {"name": "EffectsMeter", "meter": "effects"},
                            {"name": "Distance", "min": 0, "max": 1000, "default": 0},
                            {"name": "Red", "min": 0, "max": 1, "default": 0}, {"name": "Green", "min": 0, "max": 1, "default": 0},
                            {"name": "Blue", "min": 0, "max": 1, "default": 0}, {"name": "Alpha", "min": 0, "max": 1, "default": 0}],
  "states": [{"group": "Health", "states": ["Normal", "Low"], "default": "Normal", "transitionMs": 0,
              "effects": [{"state": "Low", "bus": "voice", "volumeDb": -12}]},
             {"group": "Mix", "states": ["Open", "Hushed"], "default": "Open", "transitionMs": 0,
              "effects": [{"state": "Hushed", "bus": "effects", "volumeDb": -20}]}],
  "switches": [{"group": "Speaker", "switches": ["Mom", "Kid"]},
               {"group": "Mood", "switches": ["Neutral", "Aggressive", "Analytical", "Playful"]},
               {"group": "Surface", "switches": ["Grass", "Road"]}],
  "sounds": [{"name": "Marked", "file": "marked.wav"})";
    // The leading comma continues the array after "Marked", so the JSON has no trailing comma.
    // Loop1000 and Loop1500 alone go to the voice bus, which the Low health state turns down;
    // Short1000 and Short1500 do not.
    for (int hz : kTones)
        b << ",\n {\"name\": \"Loop" << hz << "\", \"file\": \"tone" << hz << ".wav\", \"loop\": true"
          << (hz == 1000 || hz == 1500 ? ", \"bus\": \"voice\"" : "") << "},"
          << "\n {\"name\": \"Short" << hz << "\", \"file\": \"short" << hz << ".wav\"}";
    // Voice is a switch of switches: Speaker picks the inner container and Mood the tone, so Kid
    // with Playful ends at Short1100.
    b << R"(],
  "containers": [
    {"name": "MomVoice", "type": "switch", "group": "Mood", "cases": [{"switch": "Neutral", "play": "Short300"},
      {"switch": "Aggressive", "play": "Short400"}, {"switch": "Analytical", "play": "Short500"}, {"switch": "Playful", "play": "Short600"}]},
    {"name": "KidVoice", "type": "switch", "group": "Mood", "cases": [{"switch": "Neutral", "play": "Short700"},
      {"switch": "Aggressive", "play": "Short800"}, {"switch": "Analytical", "play": "Short900"}, {"switch": "Playful", "play": "Short1100"}]},
    {"name": "Voice", "type": "switch", "group": "Speaker", "cases": [{"switch": "Mom", "play": "MomVoice"}, {"switch": "Kid", "play": "KidVoice"}]},
    {"name": "Steps", "type": "switch", "group": "Surface", "default": "Grass",
     "cases": [{"switch": "Grass", "play": "Short1700"}, {"switch": "Road", "play": "Short1900"}]}],
  "triggers": [{"name": "Sting", "play": "Short1300"}],
  "events": [{"name": "Play_Marked", "actions": [{"play": "Marked"}]},
             {"name": "Play_Step", "actions": [{"play": "Steps"}]},
             {"name": "Speech_End", "actions": [{"play": "Short5000"}]},
             {"name": "Speech_Break", "actions": [{"play": "Short5500"}]})";
    // Each speech event plays the voice and a grade tone together. Speech_L2 with Mom and Neutral
    // gives 300 Hz and 2500 Hz, so one render shows both choices.
    const int grades[] = {2000, 2500, 3000, 3500, 4000};
    for (int g = 0; g < 5; ++g)
        b << ",\n {\"name\": \"Speech_L" << g + 1 << "\", \"actions\": [{\"play\": \"Voice\"}, {\"play\": \"Short" << grades[g] << "\"}]}";
    for (int hz : kTones)
        b << ",\n {\"name\": \"Play_" << hz << "\", \"actions\": [{\"play\": \"Loop" << hz << "\"}]},"
          << "\n {\"name\": \"Play_Short_" << hz << "\", \"actions\": [{\"play\": \"Short" << hz << "\"}]}";
    b << "]}";
    return b.str();
}

}  // namespace

// Correlates the left channel with a cosine and a sine, so the phase at which the tone starts does
// not matter. The bank's tones are multiples of 100 Hz: over a window of whole 10 ms steps each
// completes whole cycles, and the others cancel out. `from` must not be negative.
double ToneDb(const std::vector<float>& rendered, double hz, double from, double to) {
    // Window bounds count stereo frames at 48 kHz, two floats each; the end is cut to what was
    // rendered.
    const auto a = static_cast<std::size_t>(from * 48000);
    const auto b = std::min(rendered.size() / 2, static_cast<std::size_t>(to * 48000));
    double re = 0, im = 0;
    for (std::size_t i = a; i < b; ++i) {
        const double phase = 2.0 * 3.14159265358979 * hz * static_cast<double>(i) / 48000.0;
        re += rendered[2 * i] * std::cos(phase);
        im += rendered[2 * i] * std::sin(phase);
    }
    // An empty window divides by 1 instead of 0 and comes out at the floor.
    const double n = static_cast<double>(b > a ? b - a : 1);
    // A sine of amplitude A sums to A * n / 2, hence the factor 2: amplitude 0.5 gives 0.25 * n,
    // then 0.5, or -6.02 dB.
    const double amplitude = 2.0 * std::sqrt(re * re + im * im) / n;
    // The inner limit keeps log10 away from zero; the outer one sets the floor.
    return std::max(-96.3, 20.0 * std::log10(std::max(amplitude, 1e-9)));
}

void Transcript::Describe(Engine::TypeBuilder<Transcript>& t) {
    t.Base<Engine::Component>();
    t.Method("Write", &Transcript::Write);
    t.Method("Tick", &Transcript::Tick);
}

// The wave files must exist before LoadBank, since the bank refers to them by name.
GameAudioFixture::GameAudioFixture() {
    Engine::RegisterRenderTypes(types);
    Engine::RegisterUITypes(types);
    Engine::RegisterPhysicsTypes(types);
    Quillfen::RegisterCoreTypes(types);
    Engine::RegisterDialogueTypes(types);
    Quillfen::RegisterInventoryTypes(types);
    Quillfen::RegisterStoryTypes(types);
    Quillfen::RegisterAudioTypes(types);
    Engine::Register<Transcript>(types, "GameAudioTest.Transcript");
    for (int hz : kTones) {
        // One second holds a whole number of cycles at an integer frequency, so the loop joins
        // without a click.
        AudioTest::WriteSound(root() / ("tone" + std::to_string(hz) + ".wav"), AudioTest::Sine(1.0, 0.5, hz));
        AudioTest::WriteSound(root() / ("short" + std::to_string(hz) + ".wav"), AudioTest::Sine(0.3, 0.5, hz));
    }
    // Shares 1000 Hz with tone1000, so ToneDb cannot tell the two apart in one render.
    AudioTest::WriteSound(root() / "marked.wav", AudioTest::Sine(1.0, 0.5, 1000), {{0.25, "Step"}, {0.5, ""}});
    // EXPECT, because ASSERT cannot be used in a constructor; after a failed load the test body
    // still runs.
    EXPECT_TRUE(LoadBank("tones", Bank()));
    world->AddSystem(*sound);
}

// Runs before the base class is torn down, while world and engine both still exist.
GameAudioFixture::~GameAudioFixture() { world->RemoveSystem(*sound); }

// The world steps first, so what a component changes in this frame is already heard in the samples
// returned for it.
std::vector<float> GameAudioFixture::Frame(double seconds) {
    world->Step(static_cast<float>(seconds));
    std::vector<float> out;
    sound->RenderOfflineFor(seconds, &out);
    return out;
}

std::vector<float> GameAudioFixture::Frames(double seconds) {
    std::vector<float> all;
    // Rounded, because a quotient just under a whole number would lose a frame if truncated; 0.3 s
    // gives 15 frames.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02)); ++i) {
        const std::vector<float> f = Frame(0.02);
        all.insert(all.end(), f.begin(), f.end());
    }
    return all;
}

std::shared_ptr<Quillfen::Events::GameEvent> GameAudioFixture::Event(const std::string& name) {
    auto e = std::make_shared<Quillfen::Events::GameEvent>();
    e->SetName(name);
    return Keep(e);
}

std::shared_ptr<Quillfen::Data::GameObjectVariable> GameAudioFixture::Slot(const Engine::GameObject* object) {
    auto s = std::make_shared<Quillfen::Data::GameObjectVariable>();
    // A null object leaves the slot unset. The cast is needed because the reference takes a
    // non-const object.
    if (object) s->Value = Engine::Ref<Engine::GameObject>(const_cast<Engine::GameObject*>(object));
    return Keep(s);
}

std::shared_ptr<Quillfen::Data::FloatVariable> GameAudioFixture::Value(float initial) {
    auto v = std::make_shared<Quillfen::Data::FloatVariable>();
    v->InitialValue = initial;
    // Called by hand since no loader runs here; after it, Value holds the initial number.
    v->OnAfterLoad();
    return Keep(v);
}

}  // namespace GameAudioTest
