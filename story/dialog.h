#pragma once
// One thing for the speech bubbles to show: a line (one text) or an option set
// (the option texts), and whose bubble shows it.
#include <string>
#include <utility>
#include <vector>

#include "story/dialog_source.h"
#include "story/dialog_type.h"

namespace Quillfen::Story {

struct Dialog {
    DialogType Type = DialogType::Speech;    ///< A line or a choice.
    std::vector<std::string> DialogOption;   ///< A line: one entry, its text; a choice: the option texts.
    Story::DialogSource DialogSource = Story::DialogSource::Mother;  ///< Whose bubble it goes to.

    Dialog() = default;
    Dialog(DialogType choice, std::vector<std::string> optionString, Story::DialogSource mother)
        : Type(choice), DialogOption(std::move(optionString)), DialogSource(mother) {}

    /// The first text, or an empty one for a dialog without texts.
    const std::string& First() const {
        static const std::string kNone;
        return DialogOption.empty() ? kNone : DialogOption.front();
    }
};

}  // namespace Quillfen::Story
