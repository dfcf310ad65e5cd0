#include "tools/dialogue/terminal_play.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "engine/dialogue/execution.h"
#include "engine/dialogue/function_library.h"
#include "engine/dialogue/memory_variable_store.h"
#include "engine/dialogue/visit_record.h"
#include "story/line_text.h"
#include "tools/dialogue/stand_in_functions.h"

namespace DialogueTool {

using namespace Engine::Dialogue;
using Quillfen::Localization::TranslationTables;

namespace {

// The speaker comes from the node's name, not from the line: "Farmer_K" gives "Kid", and a name
// with none of the three suffixes gives "?".
std::string_view Speaker(std::string_view node) {
    if (node.ends_with("_M")) return "Mother";
    if (node.ends_with("_K")) return "Kid";
    if (node.ends_with("_O")) return "Other";
    return "?";
}

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, so each char goes in as
    // unsigned char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A given name comes back unchecked, and whether it can be played shows in the status of Begin. An
// empty program returns early because it has no front node.
std::string StartNode(const Program& program, const std::string& start) {
    if (!start.empty() || program.nodes.empty()) return start;
    for (const Node& n : program.nodes)
        if (std::find(n.tags.begin(), n.tags.end(), "start") != n.tags.end()) return n.title;
    return program.nodes.front().title;
}

/// A key in the chosen language with its values filled, or the key and its values.
std::string Shown(std::string_view key, std::span<const LineValue> values, const TranslationTables::Table* language) {
    if (language) {
        const auto entry = std::find_if(language->entries.begin(), language->entries.end(), [&](const auto& t) { return t.Id == key; });
        if (entry != language->entries.end()) {
            char text[2048];
            return std::string(text, static_cast<std::size_t>(Quillfen::Story::FillLineText(text, entry->Value, values)));
        }
    }
    std::string shown(key);
    if (language) shown += " (no translation)";
    // Values a and b print as key {a = 1, b = 2}. The closing brace hangs on the last value, so
    // without values there are no braces.
    for (std::size_t k = 0; k < values.size(); ++k)
        shown += (k ? ", " : " {") + std::string(values[k].Name) + " = " + values[k].Value.AsText() + (k + 1 == values.size() ? "}" : "");
    return shown;
}

/// Asks until a number from 1 to `count` is typed; false when input runs out.
bool AskChoice(std::size_t count, std::istream& in, std::ostream& out, int& choice) {
    for (;;) {
        out << "choose 1-" << count << ": ";
        std::string answer;
        if (!std::getline(in, answer)) return false;
        // The carriage return is trimmed too, so input with CRLF line ends still parses. A blank
        // line becomes an empty view, which from_chars rejects.
        const auto first = answer.find_first_not_of(" \t\r");
        const auto last = answer.find_last_not_of(" \t\r");
        const std::string_view typed = first == std::string::npos ? std::string_view() : std::string_view(answer).substr(first, last - first + 1);
        int number = 0;
        const auto [end, ec] = std::from_chars(typed.data(), typed.data() + typed.size(), number);
        // The end test refuses trailing text such as 2x, and ec refuses a number too large for
        // int.
        if (ec == std::errc() && end == typed.data() + typed.size() && number >= 1 && static_cast<std::size_t>(number) <= count) {
            choice = number - 1;
            return true;
        }
        out << "'" << typed << "' is not one of the options: type a number from 1 to " << count << "\n";
    }
}

}  // namespace

const TranslationTables::Table* FindLanguage(const TranslationTables& tables, const std::string& language) {
    const std::string wanted = Lower(language);
    const std::string named = wanted == "en" ? "englishus" : wanted == "da" ? "danish" : wanted;
    for (const TranslationTables::Table& t : tables.tables())
        if (Lower(t.language) == named) return &t;
    return nullptr;
}

int PlayInTerminal(std::shared_ptr<const Program> program, const PlaySettings& settings, std::istream& in, std::ostream& out) {
    StandInFunctions functions(out);
    FunctionLibrary library;
    functions.RegisterInto(library);
    auto store = std::make_shared<MemoryVariableStore>();
    VisitRecord visits;
    Execution run(library, *store, visits);
    // This must come before Load, because program is moved from there and must not be read
    // afterwards.
    const std::string start = StartNode(*program, settings.start);
    Engine::Status status = run.Load(std::move(program));
    if (status) status = run.Begin(start);
    if (!status) {
        out << "cannot play: " << status.error() << "\n";
        return 1;
    }
    for (;;) {
        const Step step = run.Next();
        switch (step.kind) {
            case StepKind::End: out << "(the dialogue ends)\n"; return 0;
            case StepKind::Line:
                out << Speaker(run.CurrentNode()) << ": " << Shown(step.text, run.LineValues(), settings.language) << "\n";
                break;
            case StepKind::Command: out << "  <<" << step.text << ">>\n"; break;
            case StepKind::NodeComplete:
                if (!step.text.empty()) out << "  (on to " << step.text << ")\n";
                break;
            case StepKind::Options: {
                const auto options = run.Options();
                for (std::size_t i = 0; i < options.size(); ++i)
                    out << "  " << i + 1 << ") " << Shown(options[i], {}, settings.language) << "\n";
                // The list counts from 1 but AskChoice stores from 0: typing 2 passes 1 to Choose.
                int choice = 0;
                if (!AskChoice(options.size(), in, out, choice)) {
                    out << "\n(no choice given: the dialogue stops)\n";
                    return 1;
                }
                run.Choose(choice);
                out << "\n";
                break;
            }
        }
    }
}

}  // namespace DialogueTool
