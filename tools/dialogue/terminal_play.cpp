/*
 * Plays a compiled dialogue by pulling steps from an Execution until it reports the end, printing
 * each according to its kind. An option set holds the loop until a choice is accepted. Variables
 * and visits live in local stores, so each play starts afresh.
 */
#include "tools/dialogue/terminal_play.h"

#include <memory>

#include "engine/dialogue/execution.h"
#include "engine/dialogue/function_library.h"
#include "engine/dialogue/memory_variable_store.h"
#include "engine/dialogue/visit_record.h"
#include "tools/dialogue/stand_in_functions.h"

namespace DialogueTool {

using namespace Engine::Dialogue;

namespace {

// Goes by the ending of the node's name: lines in Road_O are shown as spoken by Other.
std::string_view Speaker(std::string_view node) {
    if (node.ends_with("_M")) return "Mother";
    if (node.ends_with("_K")) return "Kid";
    if (node.ends_with("_O")) return "Other";
    return "?";
}

}  // namespace

int PlayInTerminal(std::shared_ptr<const Program> program, const std::string& start, std::istream& in, std::ostream& out) {
    // Declared before the library so that it is destroyed after it, as the registered bodies point
    // back to this object.
    StandInFunctions functions(out);
    FunctionLibrary library;
    functions.RegisterInto(library);
    auto store = std::make_shared<MemoryVariableStore>();
    VisitRecord visits;
    Execution run(library, *store, visits);
    std::string error;
    // Begin is tried only once Load has succeeded; whichever fails leaves its reason in error.
    if (!run.Load(std::move(program), error) || !run.Begin(start, error)) {
        out << "cannot play: " << error << "\n";
        return 1;
    }
    for (;;) {
        const Step step = run.Next();
        switch (step.kind) {
            case StepKind::End: out << "(the dialogue ends)\n"; return 0;
            case StepKind::Line: out << Speaker(run.CurrentNode()) << ": " << step.text << "\n"; break;
            case StepKind::Command: out << "  <<" << step.text << ">>\n"; break;
            case StepKind::NodeComplete:
                if (!step.text.empty()) out << "  (on to " << step.text << ")\n";
                break;
            case StepKind::Options: {
                const auto options = run.Options();
                for (std::size_t i = 0; i < options.size(); ++i) out << "  " << i + 1 << ") " << options[i] << "\n";
                for (;;) {
                    out << "choose 1-" << options.size() << ": ";
                    int choice = 0;
                    // Text that is not a number fails the read just as the end of input does, so
                    // both stop play with 1.
                    if (!(in >> choice)) {
                        out << "\n(no choice given: the dialogue stops)\n";
                        return 1;
                    }
                    // Shown numbers start at 1 and Choose counts from 0, so 2 becomes 1; a refused
                    // number brings the prompt back.
                    if (run.Choose(choice - 1)) break;
                }
                out << "\n";
                break;
            }
        }
    }
}

}  // namespace DialogueTool
