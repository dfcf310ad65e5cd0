#pragma once
// The presenter contract: what a dialogue shows goes through these six
// routines, which the runner starts on itself and waits for, one at a time:
//
//   DialogStarted()                       once, first
//   RunLine(line)                         each line
//   RunOptions(options, chooser)          each option set; call chooser exactly once before the routine ends
//   RunCommand(command)                   each command no one else handles (a presenter
//                                         declares the commands it takes in the runner's
//                                         Library() before the runner starts: an undeclared
//                                         command is a script error)
//   NodeComplete(nextNode)                at the end of each node ("" when the dialogue ends there)
//   DialogComplete()                      once, last
//
// Before each step the runner copies the running node's title into
// CurrentNodeName. Node titles end in their speaker: see SpeakerIndex.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/dialogue/line_value.h"
#include "engine/routine/routine.h"

namespace Engine::Dialogue {

class ScriptPlayer;

/// Speaker endings of node titles, by speaker index.
inline constexpr std::array<std::string_view, 3> kSpeakerEndings = {"_M", "_K", "_O"};

struct LineView {
    std::string_view Text;  ///< The line's translation key.
    std::string_view Node;  ///< Title of the node it belongs to.
    /// Values for the translation's placeholders ("{count}"), valid until the routine ends.
    std::span<const LineValue> Values;
};

struct OptionSetView {
    std::span<const std::string_view> Options;  ///< The available options' translation keys, in script order.
};

struct CommandView {
    std::string_view Text;  ///< The command's text, without "<<" and ">>".
};

/// Hands the player's choice back to the runner. Copyable; valid for one option set.
class OptionChooser {
public:
    OptionChooser() = default;
    OptionChooser(ScriptPlayer* player, std::uint64_t ticket) : player(player), ticket(ticket) {}
    /// Chooses option `index` (0-based). A second call, a call after the set is
    /// over or an index outside the set is a logged error that ends the dialogue.
    void operator()(int index) const;

private:
    ScriptPlayer* player = nullptr;
    std::uint64_t ticket = 0;
};

class Presenter : public Component {
public:
    static void Describe(TypeBuilder<Presenter>& t);

    std::string CurrentNodeName;  ///< Title of the running node; set by the runner before each step.

    virtual Routine DialogStarted() = 0;
    virtual Routine RunLine(LineView line) = 0;
    virtual Routine RunOptions(OptionSetView options, OptionChooser chooser) = 0;
    virtual Routine RunCommand(CommandView command) = 0;
    virtual Routine NodeComplete(std::string_view nextNode) = 0;
    virtual Routine DialogComplete() = 0;

    /// The speaker of CurrentNodeName: the index in kSpeakerEndings of the first
    /// ending it has ("_M" 0, "_K" 1, "_O" 2); -1, with a logged error, for none.
    int SpeakerIndex() const;
};

}  // namespace Engine::Dialogue
