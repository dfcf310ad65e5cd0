/*
 * Toggles the debug views of animated characters from the console. OnBegin registers the command
 * with the live host's console, so that host must be initialised first; the command then runs
 * RunMotionCommand and writes its reply to that same console.
 */
#include "devtools/motion/motion_command.h"

#include "animation/mo_ma_animator.h"
#include "devtools/console/console.h"
#include "devtools/host/game.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"

std::string RunMotionCommand(Engine::World& world, const std::vector<std::string>& args) {
    std::vector<Quillfen::MotionMatching::MoMaAnimator*> animators;
    world.FindAll(animators);
    std::string reply;
    for (auto* a : animators) {
        // Only the first argument is compared, and each animator whose object has that exact name
        // is switched.
        if (!args.empty() && a->entity()->Name() != args[0]) continue;
        // One view being on counts as on: skeleton on with rotations off switches both off. Each
        // animator toggles from its own state, so a mixed group stays mixed.
        const bool on = !(a->ShowSkeleton || a->ShowRotations);
        a->ShowSkeleton = a->ShowRotations = on;
        reply += a->entity()->Name() + (on ? ": motion views on\n" : ": motion views off\n");
    }
    // Each switched animator adds a line, so an empty reply means nothing matched.
    if (reply.empty())
        reply = args.empty() ? std::string("No animated character\n") : "No animated character is named '" + args[0] + "'\n";
    return reply;
}

void MotionCommand::Describe(Engine::TypeBuilder<MotionCommand>& t) { t.Base<Engine::Component>(); }

void MotionCommand::OnBegin() {
    Console* console = Game::_instance ? Game::_instance->hostConsole() : nullptr;
    if (!console) {
        Engine::Log::Warning("MotionCommand: no developer console; no \"showmotion\" command", this);
        return;
    }
    // The world outlives every console command: the program has one for the whole run.
    Engine::World* w = &world();
    console->AddCommand(
        kName, [console, w](const std::vector<std::string>& args) { console->_Write(RunMotionCommand(*w, args)); },
        "Toggle the skeleton and rotation views of animated characters [name]");
}

void RegisterMotionCommandTypes(Engine::TypeRegistry& registry) {
    Engine::Register<MotionCommand>(registry, "MotionCommand");
}
