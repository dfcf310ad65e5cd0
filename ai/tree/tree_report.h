#pragma once
// A behaviour tree as text for the developer tools: one line per node, indented
// by depth, with its kind, name and last state, its decisions, the action an
// action node runs, and a mark on each node of the branch being continued.
//
//   Selector 'KidFollow': Running
//     Sequence 'StayClose' if IsAt 'NearMother': Failure
//     Sequence 'CatchUp': Running  <- running
//       ActionNode 'WalkToMother' does MoveAction 'WalkToMother': Running  <- running
#include <string>

#include "ai/tree/node.h"

namespace Quillfen::AI {

/// Appends the lines of the tree under `root` to `out` (each ends with '\n').
/// A node met twice on one branch (a cycle) is written once and marked.
void WriteTreeReport(const Node& root, std::string& out);

}  // namespace Quillfen::AI
