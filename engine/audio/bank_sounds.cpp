// The sounds of a bank: their fields, curves and markers, and their files,
// which are outside input like the bank: confined to the content folder,
// checked before they are decoded, and streamed when long.
#include <cmath>
#include <exception>
#include <map>

#include "engine/asset/asset_database.h"
#include "engine/audio/bank_fields.h"
#include "engine/audio/bank_reader.h"
#include "engine/audio/sound_file.h"

namespace Engine::Audio {

using namespace BankFields;

// Fills a local Sound and registers it last, so a throw at any step leaves neither a name nor a
// half-read sound in the bank.
void BankReader::ReadSound(const Json& e, ContentPlace& at) {
    Only(e, {"name", "file", "bus", "volumeDb", "pitchCents", "lowPassHz", "loop", "stream", "priority", "spatial",
             "attenuation", "send", "fadeInMs", "markers", "curves"}, at);
    Sound s;
    s.name = Text(e, "name", at);
    s.id = IdOf(s.name);
    // Checked before the file is touched, so a duplicate costs no decoding. The name itself is
    // added only at the end.
    if (soundNames.count(s.name)) ThrowAt(at, "a second sound of that name");
    s.file = Text(e, "file", at);
    // Has to precede ReadSoundFile, which joins this path to the content folder: joining an
    // absolute path would drop the folder altogether.
    if (const std::string problem = AssetDatabase::ContentPathProblem(s.file); !problem.empty())
        Refuse("file", Quoted(s.file) + " " + problem, at);
    s.bus = Bus(e, "bus", "effects", at);
    s.volumeDb = Number(e, "volumeDb", 0, kSilenceDb, 24, at);
    s.pitchCents = Number(e, "pitchCents", 0, -2400, 2400, at);
    s.lowPassHz = Number(e, "lowPassHz", 0, 0, 24000, at);
    s.loop = Flag(e, "loop", false, at);
    s.stream = Flag(e, "stream", false, at);
    // The cast cuts off the fraction, so 50.9 becomes 50.
    s.priority = static_cast<int>(Number(e, "priority", 50, 0, 100, at));
    s.spatial = Flag(e, "spatial", false, at);
    s.fadeInMs = Number(e, "fadeInMs", 0, 0, 60000, at);
    if (e.contains("attenuation")) {
        const std::string a = Text(e, "attenuation", at);
        auto it = std::find_if(bank.attenuations.begin(), bank.attenuations.end(), [&](const Attenuation& x) { return x.name == a; });
        if (it == bank.attenuations.end()) Refuse("attenuation", "unknown attenuation " + Quoted(a), at);
        // Kept as an index into bank.attenuations, so the order of that list must not change once
        // sounds are read.
        s.attenuation = static_cast<int>(it - bank.attenuations.begin());
        // Naming an attenuation makes the sound spatial, even where the entry says "spatial":
        // false.
        s.spatial = true;
    }
    if (const Json* send = OptionalKey(e, "send", JsonKind::Object, "a send {\"bus\", \"volumeDb\"}", at)) {
        FieldScope scope(at, "send");
        Only(*send, {"bus", "volumeDb"}, at);
        s.sendBus = Bus(*send, "bus", "master", at);
        s.sendDb = Number(*send, "volumeDb", 0, kSilenceDb, 24, at);
    }
    // ReadCurves looks at the send set above, and ReadMarkers needs the length and the file's own
    // markers from ReadSoundFile, so these three keep this order.
    ReadCurves(e, s, at);
    ReadSoundFile(s, at);
    ReadMarkers(e, s, at);
    soundNames.insert(s.name);
    bank.sounds.push_back(std::move(s));
}

void BankReader::ReadCurves(const Json& e, Sound& s, ContentPlace& at) const {
    const Json* curves = OptionalKey(e, "curves", JsonKind::List, "a list of curves", at);
    if (!curves) return;
    static const std::map<std::string, ParameterTarget, std::less<>> targets = {
        {"volume", ParameterTarget::VolumeDb}, {"pitch", ParameterTarget::PitchCents},
        {"lowpass", ParameterTarget::LowPassHz}, {"send", ParameterTarget::SendDb}};
    FieldScope list(at, "curves");
    for (std::size_t i = 0; i < curves->size(); ++i) {
        const Json& c = (*curves)[i];
        FieldScope item(at, "[" + std::to_string(i) + "]");
        Only(c, {"parameter", "target", "points"}, at);
        ParameterCurve pc;
        const std::string p = Text(c, "parameter", at);
        // Only parameters that were accepted are known here, so a refused parameter also costs the
        // sounds with curves on it.
        if (!parameterNames.count(p)) Refuse("parameter", "curve on unknown game parameter " + Quoted(p), at);
        pc.parameter = IdOf(p);
        const std::string t = Text(c, "target", at);
        auto target = targets.find(t);
        if (target == targets.end()) Refuse("target", "curve target " + Quoted(t) + " is not volume, pitch, lowpass or send", at);
        pc.target = target->second;
        // A bus id of 0 stands for no send.
        if (pc.target == ParameterTarget::SendDb && s.sendBus == 0)
            Refuse("target", "curve on the send, but the sound has no 'send'", at);
        pc.curve = Points(c, "points", at);
        if (pc.curve.empty()) ThrowExpected(at, "a field 'points'", Json());
        s.curves.push_back(std::move(pc));
    }
}

// Every failure of the decoder ends here, named with the file: a bad file
// leaves out its sound, never the bank or the game.
void BankReader::ReadSoundFile(Sound& s, ContentPlace& at) const {
    FieldScope scope(at, "file");
    const std::filesystem::path full = contentDir / s.file;
    const std::string named = Quoted(s.file) + " ";
    try {
        // The probe gives length, rate and channels first, so a long file is never decoded whole
        // just to find out that it should be streamed.
        Result<SoundFileInfo> info = ProbeSoundFile(full, bank.sampleRate);
        if (!info) ThrowAt(at, named + info.error());
        s.fullPath = full;
        if (s.stream || info->Long()) {
            s.stream = true;
            s.streamChannels = info->channels;
            s.streamRate = info->rate;
            // The length in frames at the bank's rate, rounded down. Multiplying first matters in
            // whole numbers: 22050 frames at 44100 Hz in a 48000 Hz bank give 24000, while
            // dividing first would give 0.
            s.frames = info->frames * static_cast<std::uint64_t>(bank.sampleRate) / static_cast<std::uint64_t>(info->rate);
            s.markers = std::move(info->markers);
            return;
        }
        Result<DecodedSound> decoded = DecodeSoundFile(full, bank.sampleRate);
        if (!decoded) ThrowAt(at, named + decoded.error());
        // Read before the samples are moved away below.
        s.frames = decoded->samples.frames;
        s.markers = std::move(decoded->markers);
        s.samples = std::make_shared<const SampleData>(std::move(decoded->samples));
    } catch (const ContentError&) {
        // Already carries its place and the file's name, so it goes on unwrapped.
        throw;
    } catch (const std::exception& error) {
        ThrowAt(at, named + "cannot be decoded (" + error.what() + ")");
    }
}

// Adds the bank's markers to those the file brought along, so s.markers is not empty at the start
// for every sound.
void BankReader::ReadMarkers(const Json& e, Sound& s, ContentPlace& at) const {
    const Json* markers = OptionalKey(e, "markers", JsonKind::List, "a list of markers", at);
    if (!markers) return;
    FieldScope list(at, "markers");
    for (std::size_t i = 0; i < markers->size(); ++i) {
        const Json& m = (*markers)[i];
        FieldScope item(at, "[" + std::to_string(i) + "]");
        Only(m, {"time", "label"}, at);
        Marker marker;
        // The fallback lies outside the allowed range, so a negative result can only mean that the
        // field is absent.
        const float seconds = Number(m, "time", -1, 0, 1e6f, at);
        if (seconds < 0) ThrowExpected(at, "a field 'time'", Json());
        // Rounded to the nearest frame at the bank's rate, the same unit as s.frames: 0.5 s at
        // 48000 Hz is frame 24000.
        marker.frame = static_cast<std::uint64_t>(std::llround(seconds * bank.sampleRate));
        if (marker.frame > s.frames) Refuse("time", "marker at " + ShownJson(m["time"]) + " s is after the sound's end", at);
        if (const Json* label = OptionalKey(m, "label", JsonKind::Text, "a text", at)) marker.label = label->get<std::string>();
        // The place in the bank's list, given before sorting, so it does not follow the order in
        // time.
        marker.id = static_cast<std::uint32_t>(i);
        s.markers.push_back(std::move(marker));
    }
    // The mixer walks the markers with a single forward index, so they must ascend by frame. The
    // stable sort keeps the file's markers ahead of the bank's where both fall on one frame.
    std::stable_sort(s.markers.begin(), s.markers.end(), [](const Marker& a, const Marker& b) { return a.frame < b.frame; });
}

}  // namespace Engine::Audio
