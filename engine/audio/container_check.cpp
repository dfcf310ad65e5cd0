/*
 * Decides which containers cannot play and words the reason for each. Containers and their
 * children form a directed graph, which Components splits into groups that reach one another,
 * handing each group to the visitor in FindUnplayableContainers with children before parents. A
 * group of several is a loop, which LoopFrom traces and Spelled writes out; a lone container is
 * checked for holding itself or a child that cannot play. As the reasons for children are settled
 * first, one pass carries a failure up through any number of parents.
 */
#include "engine/audio/container_check.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace Engine::Audio {
namespace {

constexpr int kUnvisited = -1;

/// Strongly connected components (Tarjan's, without recursion: a chain of
/// thousands of containers must not run out of stack). Components come out
/// children first, so a container's children are settled before it is.
class Components {
public:
    // Holds references only, so both arguments must outlive the object.
    Components(const std::vector<Container>& containers, const std::unordered_map<AudioId, std::size_t>& byId)
        : containers(containers), byId(byId), order(containers.size(), kUnvisited), low(containers.size(), 0),
          onStack(containers.size(), false) {}

    template <class Visit>
    void Run(Visit visit) {
        // Starting from each container not yet reached covers parts of the graph that no other
        // container leads to.
        for (std::size_t root = 0; root < containers.size(); ++root)
            if (order[root] == kUnvisited) From(root, visit);
    }

private:
    // Stands in for one recursive call: the container being walked and the child to go on with
    // when control returns to it.
    struct Frame {
        std::size_t node;
        std::size_t nextChild;
    };

    template <class Visit>
    void From(std::size_t root, Visit& visit) {
        std::vector<Frame> frames;
        Enter(root, frames);
        while (!frames.empty()) {
            Frame& f = frames.back();
            const auto& children = containers[f.node].children;
            if (f.nextChild < children.size()) {
                auto it = byId.find(children[f.nextChild++]);
                // A child that is no container, such as a sound, has no children to follow and
                // cannot be part of a loop.
                if (it == byId.end()) continue;
                const std::size_t child = it->second;
                // A new child is entered, which may move the frames in memory, so `f` must not be
                // used after Enter. A child still on the stack closes a loop and lowers `low`; one
                // already off it belongs to a finished component and is ignored.
                if (order[child] == kUnvisited) Enter(child, frames);
                else if (onStack[child]) low[f.node] = std::min(low[f.node], order[child]);
                continue;
            }
            // Copied out because pop_back ends the life of `f`.
            const std::size_t node = f.node;
            frames.pop_back();
            if (!frames.empty()) low[frames.back().node] = std::min(low[frames.back().node], low[node]);
            // Equal numbers mean nothing below leads further back, so the component is complete.
            // For A -> B -> A, A has order 0 and B order 1; B sees A and gets low 0, so only A
            // matches and pops both.
            if (low[node] == order[node]) visit(Pop(node));
        }
    }

    void Enter(std::size_t node, std::vector<Frame>& frames) {
        order[node] = low[node] = next++;
        stack.push_back(node);
        onStack[node] = true;
        frames.push_back({node, 0});
    }

    // Everything above `root` on the stack was entered after it and belongs to its component;
    // `root` itself comes out last.
    std::vector<std::size_t> Pop(std::size_t root) {
        std::vector<std::size_t> component;
        std::size_t n;
        do {
            n = stack.back();
            stack.pop_back();
            onStack[n] = false;
            component.push_back(n);
        } while (n != root);
        return component;
    }

    const std::vector<Container>& containers;
    const std::unordered_map<AudioId, std::size_t>& byId;
    // `order` is the number a container got when entered, and `low` the smallest such number found
    // so far through its children.
    std::vector<int> order, low;
    std::vector<bool> onStack;
    // Containers entered whose component is still open; they stay here after their frame is gone.
    std::vector<std::size_t> stack;
    int next = 0;
};

/// A loop through `component`, from `start` back to it, walking children that stay inside.
std::vector<std::size_t> LoopFrom(std::size_t start, const std::vector<Container>& containers,
                                  const std::unordered_map<AudioId, std::size_t>& byId,
                                  const std::unordered_set<std::size_t>& component) {
    std::unordered_map<std::size_t, std::size_t> seenAt;
    std::vector<std::size_t> walk;
    std::size_t at = start;
    // Needs a component of at least two, where each member has a child inside it. The walk then
    // always has a next step and must meet a visited member.
    while (!seenAt.count(at)) {
        seenAt[at] = walk.size();
        walk.push_back(at);
        for (AudioId child : containers[at].children) {
            auto it = byId.find(child);
            if (it != byId.end() && component.count(it->second)) {
                at = it->second;
                break;
            }
        }
    }
    // The walk may start outside the loop it ends in: C, A, B and then A again has seenAt[A] = 1,
    // so C is cut off and A -> B -> A remains.
    walk.erase(walk.begin(), walk.begin() + static_cast<std::ptrdiff_t>(seenAt[at]));
    walk.push_back(at);
    return walk;
}

/// The loop's names from its `from`th member round to it again, "A -> B -> A";
/// a long loop shows its first names and how many more it passes.
std::string Spelled(const std::vector<std::size_t>& loop, std::size_t from, const std::vector<Container>& containers) {
    constexpr std::size_t kShown = 8;
    const std::size_t length = loop.size() - 1;  // the last entry repeats the first
    std::string text;
    // `from` must be below `length`; the remainder wraps the walk round. Ten members from index 9
    // show 9, 0 to 6, then "(2 more)" and 9 again.
    for (std::size_t i = 0; i < std::min(length, kShown); ++i)
        text += containers[loop[(from + i) % length]].name + " -> ";
    if (length > kShown) text += "(" + std::to_string(length - kShown) + " more) -> ";
    return text + containers[loop[from]].name;
}

}  // namespace

std::vector<UnplayableContainer> FindUnplayableContainers(const std::vector<Container>& containers,
                                                          const std::vector<Sound>& sounds) {
    std::unordered_map<AudioId, std::size_t> byId;
    // Where containers share an id, emplace keeps the first.
    for (std::size_t i = 0; i < containers.size(); ++i) byId.emplace(containers[i].id, i);
    std::unordered_set<AudioId> soundIds;
    for (const Sound& s : sounds) soundIds.insert(s.id);

    // An empty text means that nothing was found against the container.
    std::vector<std::string> why(containers.size());
    Components(containers, byId).Run([&](const std::vector<std::size_t>& component) {
        if (component.size() > 1) {
            const std::unordered_set<std::size_t> members(component.begin(), component.end());
            const auto loop = LoopFrom(component.front(), containers, byId, members);
            std::unordered_map<std::size_t, std::size_t> place;
            // Stops before the last entry, which repeats the first.
            for (std::size_t i = 0; i + 1 < loop.size(); ++i) place.emplace(loop[i], i);
            const std::string spelled = Spelled(loop, 0, containers);
            // Members on the traced loop get it spelled from their own name; others in the
            // component are not on that path, so they quote it as it stands.
            for (std::size_t n : component) {
                auto on = place.find(n);
                why[n] = on != place.end() ? "leads back to itself through " + Spelled(loop, on->second, containers)
                                           : "leads back to itself through the loop " + spelled;
            }
            return;
        }
        const std::size_t n = component.front();
        for (AudioId child : containers[n].children) {
            auto it = byId.find(child);
            // A container's reason is already final here, as its component came out earlier. The
            // exception is the container itself, whose reason is still empty, hence the separate
            // test below.
            const bool missing = it == byId.end() ? !soundIds.count(child) : !why[it->second].empty();
            if (missing || (it != byId.end() && it->second == n)) {
                why[n] = it != byId.end() && it->second == n ? "holds itself" : "plays a container that was left out";
                break;
            }
        }
    });
    std::vector<UnplayableContainer> out;
    for (std::size_t i = 0; i < containers.size(); ++i)
        if (!why[i].empty()) out.push_back({i, why[i]});
    return out;
}

}  // namespace Engine::Audio
