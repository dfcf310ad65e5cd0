/*
 * Fills a function library with terminal versions of the game's script functions. Names,
 * parameters and result types come from the game's own table, and only the bodies are picked here
 * by name. The bodies share one bag and print to out; as they capture this, the object must
 * outlive any use of the library.
 */
#include "tools/dialogue/stand_in_functions.h"

#include "engine/dialogue/value.h"
#include "story/dialog_functions.h"

namespace DialogueTool {

using Engine::Dialogue::Value;
using Quillfen::Story::TruncatedInt;

void StandInFunctions::RegisterInto(Engine::Dialogue::FunctionLibrary& library) {
    using Args = std::span<const Value>;
    for (const Quillfen::Story::DialogFunction& f : Quillfen::Story::DialogFunctions()) {
        Engine::Dialogue::FunctionBody body;
        const std::string_view name = f.name;
        if (name == "event") {
            body = [this](Args a) { out << "  [event " << a[0].AsText() << "]\n"; return Value(); };
        } else if (name == "inventory_add") {
            body = [this](Args a) {
                const int item = TruncatedInt(a[0].AsNumber()), count = TruncatedInt(a[1].AsNumber());
                // A count of 0 or less must not create an entry, since each entry takes up a slot.
                if (count > 0) bag[item] += count;
                out << "  [the bag gets " << (count > 0 ? count : 0) << " of item " << item << "]\n";
                return Value();
            };
        } else if (name == "inventory_count") {
            body = [this](Args a) {
                // Uses find because indexing the map would add an empty entry, and so fill a slot,
                // just by asking.
                auto it = bag.find(TruncatedInt(a[0].AsNumber()));
                return Value(static_cast<float>(it == bag.end() ? 0 : it->second));
            };
        } else if (name == "inventory_remove") {
            body = [this](Args a) {
                const int item = TruncatedInt(a[0].AsNumber());
                auto it = bag.find(item);
                // Takes one away and erases the entry at 0, which frees its slot; an item the bag
                // lacks changes nothing.
                if (it != bag.end() && --it->second <= 0) bag.erase(it);
                out << "  [one of item " << item << " leaves the bag]\n";
                return Value();
            };
        } else if (name == "inventory_is_full") {
            // Counts kinds of item, not pieces: six different items fill the bag, while twenty of
            // one kind take a single slot.
            body = [this](Args) { return Value(static_cast<int>(bag.size()) >= slotLimit); };
        } else if (name == "wait") {
            body = [this](Args a) { out << "  [waits " << a[0].AsText() << " s]\n"; return Value(); };
        } else if (name == "speech") {
            body = [this](Args a) {
                out << "  [" << a[0].AsText() << " speaks, " << a[1].AsText() << ", " << a[2].AsText() << " s]\n";
                return Value();
            };
        }
        library.Register(std::string(name), static_cast<int>(f.parameters.size()), f.result, std::move(body), f.parameters);
    }
}

}  // namespace DialogueTool
