#pragma once
// Behaviour trees written as one ".tree" file each, so a tree reads at a glance:
//
//   {"Selector": "KidFollow", "children": [
//     {"Sequence": "StayClose", "if": [{"IsAt": "NearMother", "Target_ID": "Player", "Radius": 2.2}],
//      "children": [{"WaitAction": "Rest", "Duration": 0.6}]},
//     {"Sequence": "CatchUp", "children": [
//       {"SetTargetPlayer": "FindMother", "Target_ID": "Mother"},
//       {"MoveAction": "WalkToMother", "Target_ID": "Mother", "Offset": 1.6}]}]}
//
// Each entry names its kind once, as a key whose value is the entry's name: a
// node kind ("Selector", "Sequence", "Inverter", "Loop") with its "children"
// (an inverter has exactly one) and its decisions under "if", or an action,
// which becomes an action node of that name running the action. The kind is a
// type of Quillfen.AI or a full type name. The entry's other keys are the fields
// of its type. An entry (or a decision) may instead be the path of an asset
// file, which is then shared with whoever else refers to it.
//
// Every node, decision and action of the file becomes an asset of its own,
// known as "<file>#<name>" (the root as the file itself); names are unique in
// a file. Mistakes are content errors naming the file, the entry and the field.
#include <filesystem>
#include <memory>

namespace Engine {
class Asset;
class AssetDatabase;
}  // namespace Engine

namespace Quillfen::AI {

/// The extension of tree files.
inline constexpr const char* kTreeFileExtension = ".tree";

/// Reads the tree file at `file` (inside `assets`' content folder); returns its root node.
std::shared_ptr<Engine::Asset> ReadTreeFile(const std::filesystem::path& file, Engine::AssetDatabase& assets);

}  // namespace Quillfen::AI

namespace Quillfen {
/// Lets `assets` load ".tree" files.
void RegisterAILoaders(Engine::AssetDatabase& assets);
}  // namespace Quillfen
