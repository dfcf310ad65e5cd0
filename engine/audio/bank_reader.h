#pragma once
// Reads one ".audiobank" file entry by entry, section by section: a broken
// entry is logged with the bank and the entry's name and left out, so one bad
// sound never silences the rest of the bank. Messages read as every content
// message does: "<bank>: sound 'Step', field 'volumeDb': <what went wrong>".
// Private to engine/audio; includes nlohmann-json: .cpp files only.
#include <filesystem>
#include <set>
#include <string>

#include "engine/audio/sound_bank.h"
#include "engine/content/content_reader.h"

namespace Engine::Audio {

// Friend of SoundBank, to record the problems.
class BankReader {
public:
    /// Reads into `bank`; sound files are named relative to `contentDir`, `shown` names the bank.
    BankReader(SoundBank& bank, std::filesystem::path contentDir, std::string shown);
    /// Throws ContentError only when `root` is no bank object at all.
    void Read(const Json& root);

private:
    using Names = std::set<std::string, std::less<>>;

    template <class F>
    void Each(const Json& root, const char* section, const char* kind, F read);
    void Problem(const std::string& message);
    static void Unique(Names& names, const std::string& name, const char* kind, ContentPlace& at);
    AudioId Bus(const Json& e, const char* field, const char* fallback, ContentPlace& at) const;
    bool Playable(const std::string& name) const { return soundNames.count(name) || pendingContainers.count(name); }

    void ReadBus(const Json& e, ContentPlace& at);
    void ReadAttenuation(const Json& e, ContentPlace& at);
    void ReadParameter(const Json& e, ContentPlace& at);
    void ReadStateGroup(const Json& e, ContentPlace& at);
    void ReadSwitchGroup(const Json& e, ContentPlace& at);
    // bank_sounds.cpp
    void ReadSound(const Json& e, ContentPlace& at);
    void ReadCurves(const Json& e, Sound& s, ContentPlace& at) const;
    void ReadSoundFile(Sound& s, ContentPlace& at) const;
    void ReadMarkers(const Json& e, Sound& s, ContentPlace& at) const;
    // bank_containers.cpp
    void ReadContainer(const Json& e, ContentPlace& at);
    void ReadChildren(const Json& e, Container& c, std::vector<std::string>& children, ContentPlace& at) const;
    void ReadSwitchCases(const Json& e, Container& c, std::vector<std::string>& children, ContentPlace& at) const;
    void DropUnplayableContainers();
    void ReadTrigger(const Json& e, ContentPlace& at);
    // bank_events.cpp
    void ReadEvent(const Json& e, ContentPlace& at);
    Action ReadAction(const Json& a, ContentPlace& at) const;
    Action ReadGroupAction(const Json& a, ActionKind kind, ContentPlace& at) const;

    SoundBank& bank;
    std::filesystem::path contentDir;
    std::string shown;
    Names busNames, attenuationNames, parameterNames, stateGroupNames, switchGroupNames, soundNames, containerNames,
        pendingContainers, triggerNames, eventNames;
};

}  // namespace Engine::Audio
