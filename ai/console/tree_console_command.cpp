/*
 * Builds a text report on the scene's AI controllers and offers it as a console command. OnBegin
 * adds the command to the host console, and its handler joins the typed words into a name, passes
 * that to Report and writes out the result. Report reads the controllers afresh on each call, so
 * it shows the trees as they are at that moment.
 */
#include "ai/console/tree_console_command.h"

#include "ai/controller/ai_controller.h"
#include "ai/tree/tree_report.h"
#include "devtools/console/console.h"
#include "devtools/host/game.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Quillfen::AI {
namespace {

const Console* s_registeredWith = nullptr;  ///< The console that already has the command.

}  // namespace

void TreeConsoleCommand::Describe(Engine::TypeBuilder<TreeConsoleCommand>& t) { t.Base<Engine::Component>(); }

std::string TreeConsoleCommand::Report(const Engine::World& world, const std::string& name) {
    std::vector<AIController*> controllers;
    world.FindAll<AIController>(controllers);
    std::string out;
    for (const AIController* c : controllers) {
        const std::string& npc = c->entity()->Name();
        // The name must match exactly, case included; several NPCs sharing it are all printed.
        if (!name.empty() && npc != name) continue;
        out += npc;
        out += c->AIActive ? "" : " (AI off)";
        if (const Node* root = c->RootNode.Get()) {
            out += ": " + (root->path().empty() ? root->Name() : root->path()) + "\n";
            WriteTreeReport(*root, out);
        } else {
            out += ": no tree\n";
        }
    }
    // Still empty only if no controller matched, since even an NPC without a tree adds a line.
    if (out.empty()) out = name.empty() ? "No NPC has a behaviour tree\n" : "No NPC is named '" + name + "'\n";
    return out;
}

void TreeConsoleCommand::OnBegin() {
    if (!Game::_instance || !Game::_instance->hostConsole()) return;
    Console& console = *Game::_instance->hostConsole();
    // A second component that meets the same console stops here, so the command is not added
    // twice.
    if (s_registeredWith == &console) return;
    s_registeredWith = &console;
    Engine::World* w = &world();
    console.AddCommand(
        kCommand,
        [w](const std::vector<std::string>& args) {
            std::string name;
            // Arguments arrive split into words, so "Old" and "Guard" are put back together as
            // "Old Guard" to match object names with spaces.
            for (const std::string& word : args) name += (name.empty() ? "" : " ") + word;
            Game::console()._Write(Report(*w, name));
        },
        "Print the behaviour trees of the NPCs (or of one, by name) with each node's last state");
}

}  // namespace Quillfen::AI

namespace Quillfen {

void RegisterAIConsoleTypes(Engine::TypeRegistry& registry) {
    Engine::Register<AI::TreeConsoleCommand>(registry, "Quillfen.AI.TreeConsoleCommand");
}

}  // namespace Quillfen
