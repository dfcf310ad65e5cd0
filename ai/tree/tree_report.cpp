#include "ai/tree/tree_report.h"

#include <vector>

#include "ai/tree/action_node.h"
#include "ai/tree/inverter.h"
#include "engine/reflect/type_info.h"

namespace Quillfen::AI {
namespace {

std::string KindOf(const Engine::Object& o) {
    const Engine::TypeInfo* type = o.Type();
    if (!type) return "Node";
    const std::string& name = type->name;
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

void Named(const Engine::Object& o, std::string& out) {
    out += KindOf(o);
    out += " '";
    out += o.Name();
    out += '\'';
}

// `running`: the node is on the branch being continued, every parent up to the
// root marking its child. A composite left for an earlier child keeps its own
// running child, stale, until it is evaluated again; that one is not marked.
void Write(const Node& node, bool running, int depth, std::vector<const Node*>& branch, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    Named(node, out);
    for (std::size_t i = 0; i < node.Decisions.size(); ++i) {
        out += i == 0 ? " if " : " and ";
        if (const Decision* d = node.Decisions[i].Get()) Named(*d, out);
        else out += "(none)";
    }
    if (const auto* leaf = dynamic_cast<const ActionNode*>(&node)) {
        out += " does ";
        if (const AI::Action* action = leaf->Action.Get()) Named(*action, out);
        else out += "(none)";
    }
    out += ": ";
    out += NodeStateName(node.NodeState());
    if (running && depth > 0) out += "  <- running";
    for (const Node* seen : branch)
        if (seen == &node) {
            out += "  (cycle: already above)\n";
            return;
        }
    out += '\n';
    branch.push_back(&node);
    if (const auto* inverter = dynamic_cast<const Inverter*>(&node)) {
        if (const Node* child = inverter->node()) Write(*child, false, depth + 1, branch, out);
    }
    for (const Engine::Ref<Node>& c : node.Children)
        if (const Node* child = c.Get()) Write(*child, running && node.RunningNode == child, depth + 1, branch, out);
    branch.pop_back();
}

}  // namespace

void WriteTreeReport(const Node& root, std::string& out) {
    std::vector<const Node*> branch;
    Write(root, root.NodeState() == NodeStates::Running, 0, branch, out);
}

}  // namespace Quillfen::AI
