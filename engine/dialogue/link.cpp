// Across nodes: jumps and detours resolved to node indices, visited titles
// checked, detour cycles that can never return refused, and nodes no start
// leads to warned of.
#include <algorithm>
#include <deque>

#include "engine/dialogue/compile_context.h"

namespace Engine::Dialogue {

namespace {

// Turns the titles that jumps and detours carry into node indices, then judges the program as a
// graph of nodes. Resolution runs first and fills two edge lists per node: every resolved jump or
// detour, and the detours marked as certain to run. The cycle check walks only the second list,
// the reachability warning the first. Edges point into the program's code, so that code must not
// grow or move while they are in use.
struct Edge {
    std::uint32_t to = 0;
    const Instruction* at = nullptr;  ///< The jump or detour.
    std::uint32_t file = 0;
};

/// Resolves every jump and detour; the edges of each node, and separately the detours every visit makes.
void ResolveTargets(CompileContext& ctx, std::vector<std::vector<Edge>>& edges, std::vector<std::vector<Edge>>& always) {
    Program& p = ctx.program;
    for (std::size_t n = 0; n < p.nodes.size(); ++n) {
        // Nodes lie back to back in the code, so each ends where the next starts. With starts 0
        // and 7 and 12 instructions, node 0 covers 0 to 6 and node 1 covers 7 to 11.
        const std::size_t end = n + 1 < p.nodes.size() ? p.nodes[n + 1].start : p.code.size();
        for (std::size_t pc = p.nodes[n].start; pc < end; ++pc) {
            Instruction& i = p.code[pc];
            if (i.op != Op::JumpNode && i.op != Op::Detour) continue;
            const std::string_view title = p.Text(i.a);
            const std::int64_t target = p.FindNode(title);
            if (target < 0) {
                ctx.file = p.nodes[n].file;
                ctx.Error(DiagnosticCode::UnknownNode, static_cast<int>(i.line), static_cast<int>(i.column),
                          std::string(i.op == Op::JumpNode ? "jump" : "detour") + " to unknown node '" + std::string(title) + "'");
                // No edge is recorded for an unknown title, so the later walks can index nodes by
                // `to` without a range check.
                continue;
            }
            i.a = static_cast<std::uint32_t>(target);
            const Edge e{static_cast<std::uint32_t>(target), &i, p.nodes[n].file};
            edges[n].push_back(e);
            if (i.op == Op::Detour && i.c) always[n].push_back(e);
        }
    }
}

/// A cycle of detours that every visit makes never returns: reported at the detour that closes it.
void CheckDetourCycles(CompileContext& ctx, const std::vector<std::vector<Edge>>& always) {
    const Program& p = ctx.program;
    // Open means the node is on the current path, Done that all its detours were followed. Only an
    // edge to an Open node closes a cycle; one to a Done node merely joins paths.
    enum class Mark : std::uint8_t { New, Open, Done };
    std::vector<Mark> marks(p.nodes.size(), Mark::New);
    for (std::size_t root = 0; root < p.nodes.size(); ++root) {
        if (marks[root] != Mark::New) continue;
        std::vector<std::pair<std::uint32_t, std::size_t>> path{{static_cast<std::uint32_t>(root), 0}};
        marks[root] = Mark::Open;
        while (!path.empty()) {
            auto& [node, nextEdge] = path.back();
            if (nextEdge == always[node].size()) {
                marks[node] = Mark::Done;
                path.pop_back();
                continue;
            }
            // The counter is advanced before the emplace_back below, which may reallocate `path`
            // and leave `node` and `nextEdge` dangling.
            const Edge& e = always[node][nextEdge++];
            if (marks[e.to] == Mark::New) {
                marks[e.to] = Mark::Open;
                path.emplace_back(e.to, 0);
            } else if (marks[e.to] == Mark::Open) {
                std::string cycle;
                bool in = false;
                // The path may begin outside the cycle, so names are taken only from the repeated
                // node on. With A to B, B to C and C to B, A is dropped and the message reads 'B'
                // -> 'C' -> 'B'.
                for (const auto& step : path) {
                    in |= step.first == e.to;
                    if (in) cycle += "'" + p.nodes[step.first].title + "' -> ";
                }
                ctx.file = e.file;
                ctx.Error(DiagnosticCode::DetourCycle, static_cast<int>(e.at->line), static_cast<int>(e.at->column),
                          "these detours never return: " + cycle + "'" + p.nodes[e.to].title + "'");
            }
        }
    }
}

void WarnUnreachable(CompileContext& ctx, const std::vector<std::vector<Edge>>& edges) {
    const Program& p = ctx.program;
    std::vector<bool> reached(p.nodes.size(), false);
    std::deque<std::uint32_t> queue;
    for (std::size_t n = 0; n < p.nodes.size(); ++n) {
        // Relies on nodes of one file being adjacent: a change of file index marks a first node.
        const bool firstOfFile = n == 0 || p.nodes[n - 1].file != p.nodes[n].file;
        const auto& tags = p.nodes[n].tags;
        if (firstOfFile || std::find(tags.begin(), tags.end(), "start") != tags.end()) {
            reached[n] = true;
            queue.push_back(static_cast<std::uint32_t>(n));
        }
    }
    while (!queue.empty()) {
        const std::uint32_t n = queue.front();
        queue.pop_front();
        for (const Edge& e : edges[n])
            if (!reached[e.to]) { reached[e.to] = true; queue.push_back(e.to); }
    }
    for (std::size_t n = 0; n < p.nodes.size(); ++n) {
        // With duplicate titles FindNode gives one index, so the other copies fail this comparison
        // and get no warning.
        const std::int64_t named = p.FindNode(p.nodes[n].title);
        if (reached[n] || named != static_cast<std::int64_t>(n)) continue;  // duplicates are errors already
        ctx.file = p.nodes[n].file;
        ctx.Warn(DiagnosticCode::Unreachable, static_cast<int>(p.nodes[n].line), 1,
                 "node '" + p.nodes[n].title + "' is unreachable: no <<jump>> or <<detour>> leads to it from a start node (the first node of a file, or one tagged 'start')");
    }
}

}  // namespace

void Link(CompileContext& ctx) {
    Program& p = ctx.program;
    std::vector<std::vector<Edge>> edges(p.nodes.size()), always(p.nodes.size());
    // Must come before both graph checks, which read the edges it fills.
    ResolveTargets(ctx, edges, always);
    for (const NodeReference& r : ctx.visitedReferences) {
        if (p.FindNode(p.Text(r.title)) >= 0) continue;
        ctx.file = r.file;
        ctx.Error(DiagnosticCode::UnknownVisited, static_cast<int>(r.line), static_cast<int>(r.column),
                  "visited test of unknown node '" + std::string(p.Text(r.title)) + "'");
    }
    CheckDetourCycles(ctx, always);
    WarnUnreachable(ctx, edges);
}

}  // namespace Engine::Dialogue
