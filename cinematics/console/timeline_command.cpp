/*
 * Serves the "timeline" console command. OnBegin registers a callback that passes the arguments to
 * RunTimelineCommand and writes the returned text to the console. Each call searches the world
 * anew and keeps nothing between calls, so players that come or go with the scene are no concern
 * here. Every refusal is returned as reply text before any player has been touched.
 */
#include "cinematics/console/timeline_command.h"

#include <charconv>
#include <cstdio>

#include "devtools/console/console.h"
#include "devtools/host/game.h"
#include "engine/core/game_object.h"
#include "engine/core/std_compat.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"
#include "engine/timeline/timeline_player.h"

namespace {

constexpr const char* kUsage = "Usage: timeline [play|pause|stop <object> | seek <object> <seconds>]\n";

const char* StateName(Engine::PlayState s) {
    switch (s) {
    case Engine::PlayState::Playing: return "playing";
    case Engine::PlayState::Paused: return "paused";
    default: return "stopped";
    }
}

// "Cutscene: Meeting, playing at 2.50 of 12.00 s"
std::string Describe(const Engine::TimelinePlayer& p) {
    // snprintf cuts a text that is too long for the buffer instead of writing past its end.
    char times[64];
    std::snprintf(times, sizeof times, " at %.2f of %.2f s\n", p.time(), p.duration());
    const std::string timeline = p.Timeline ? p.Timeline->Name() : std::string("no timeline");
    return p.entity()->Name() + ": " + timeline + ", " + StateName(p.state()) + times;
}

std::string List(const std::vector<Engine::TimelinePlayer*>& players) {
    if (players.empty()) return "No timeline in the scene\n";
    std::string reply;
    for (const Engine::TimelinePlayer* p : players) reply += Describe(*p);
    return reply;
}

bool ReadSeconds(const std::string& text, float& out) {
    // The number must use up the whole text: "2.5" is taken, while "2.5s" stops at the "s" and is
    // refused. The last test turns away negative times and also NaN, which fails every comparison.
    const auto [end, error] = Engine::FloatFromChars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= 0;
}

}  // namespace

std::string RunTimelineCommand(Engine::World& world, const std::vector<std::string>& args) {
    std::vector<Engine::TimelinePlayer*> players;
    world.FindAll(players, true);
    if (args.empty()) return List(players);
    const std::string& verb = args[0];
    const bool seek = verb == "seek";
    // The count includes the verb itself, so "seek Door 2.5" has three arguments and "play Door"
    // two. An unknown verb gets the usage text whatever its count.
    if (args.size() != (seek ? 3u : 2u) || (!seek && verb != "play" && verb != "pause" && verb != "stop"))
        return kUsage;
    Engine::TimelinePlayer* player = nullptr;
    // The loop does not stop at a match, so when several objects share a name, the last one found
    // is used.
    for (Engine::TimelinePlayer* p : players)
        if (p->entity()->Name() == args[1]) player = p;
    if (!player) return "No timeline player on an object named '" + args[1] + "'\n";
    // Checked ahead of the verbs, so below this line the player has a timeline.
    if (!player->Timeline) return args[1] + ": no timeline to play\n";
    float seconds = 0;
    if (seek && !ReadSeconds(args[2], seconds)) return "Not a time in seconds: '" + args[2] + "'\n";
    // Stop is let through on a player that is switched off; play, pause and seek are refused.
    if (!player->IsLive() && verb != "stop") return args[1] + ": the player is switched off\n";
    if (verb == "play") player->Play();
    else if (verb == "pause") player->Pause();
    else if (verb == "stop") player->Stop();
    else player->Seek(seconds);
    // Read after the action, so the reply shows the resulting state and time.
    return Describe(*player);
}

void TimelineCommand::Describe(Engine::TypeBuilder<TimelineCommand>& t) { t.Base<Engine::Component>(); }

void TimelineCommand::OnBegin() {
    // Both the host and its console may be absent; the component then logs a warning and the rest
    // of the run goes on without the command.
    Console* console = Game::_instance ? Game::_instance->hostConsole() : nullptr;
    if (!console) {
        Engine::Log::Warning("TimelineCommand: no developer console; no \"timeline\" command", this);
        return;
    }
    // The world outlives every console command: the program has one for the whole run.
    Engine::World* w = &world();
    console->AddCommand(
        kName, [console, w](const std::vector<std::string>& args) { console->_Write(RunTimelineCommand(*w, args)); },
        "List the scene's timelines; play, pause, stop or seek one [play|pause|stop <object> | seek <object> <s>]");
}

void RegisterTimelineCommandTypes(Engine::TypeRegistry& registry) {
    Engine::Register<TimelineCommand>(registry, "TimelineCommand");
}
