#pragma once
// Shared pieces of the AI tests: the registry, scripted actions and decisions
// that answer from a list and write every call into one journal, and a
// controller that needs no scene for tree-only tests.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ai/console/tree_console_command.h"
#include "ai/controller/ai_controller.h"
#include "ai/registration/register_types.h"
#include "ai/tree/action.h"
#include "ai/tree/action_node.h"
#include "ai/tree/decision.h"
#include "ai/tree/node.h"
#include "tests/player/player_world.h"

namespace QuillfenTest {

inline Engine::TypeRegistry& AITypes() {
    static Engine::TypeRegistry* registry = [] {
        Engine::TypeRegistry& r = PlayerTypes();
        Quillfen::RegisterAITypes(r);
        Quillfen::RegisterAIConsoleTypes(r);
        return &r;
    }();
    return *registry;
}

/// Who was asked, in order: "A" for a call with continuing false, "A+" with it true.
using Journal = std::vector<std::string>;

/// Answers the next entry of `answers` (the last one again once they run out).
class ScriptedAction final : public Quillfen::AI::Action {
public:
    ScriptedAction(std::string label, Journal& journal, std::vector<Quillfen::AI::NodeStates> answers)
        : label(std::move(label)), journal(journal), answers(std::move(answers)) {
        SetName(this->label);
    }
    Quillfen::AI::NodeStates Act(Quillfen::AI::AIController& controller, bool continuing) override {
        journal.push_back(label + (continuing ? "+" : ""));
        lastController = &controller;
        const auto r = answers[std::min(next, answers.size() - 1)];
        ++next;
        return r;
    }
    void Answer(std::vector<Quillfen::AI::NodeStates> more) {
        answers = std::move(more);
        next = 0;
    }
    Quillfen::AI::AIController* lastController = nullptr;

private:
    std::string label;
    Journal& journal;
    std::vector<Quillfen::AI::NodeStates> answers;
    std::size_t next = 0;
};

class ScriptedDecision final : public Quillfen::AI::Decision {
public:
    ScriptedDecision(std::string label, Journal& journal, Quillfen::AI::NodeStates answer)
        : label(std::move(label)), journal(journal), answer(answer) {
        SetName(this->label);
    }
    Quillfen::AI::NodeStates Evaluate(Quillfen::AI::AIController&, bool continuing) override {
        journal.push_back(label + (continuing ? "+" : ""));
        return answer;
    }

private:
    std::string label;
    Journal& journal;

public:
    Quillfen::AI::NodeStates answer;  ///< What it answers; tests change it between evaluations.
};

/// Keeps the assets of a hand-built tree alive and names them.
class TreeKit {
public:
    Journal journal;

    std::shared_ptr<ScriptedAction> Action(const std::string& label, std::vector<Quillfen::AI::NodeStates> answers) {
        auto a = std::make_shared<ScriptedAction>(label, journal, std::move(answers));
        keep.push_back(a);
        return a;
    }
    std::shared_ptr<ScriptedDecision> Decision(const std::string& label, Quillfen::AI::NodeStates answer) {
        auto d = std::make_shared<ScriptedDecision>(label, journal, answer);
        keep.push_back(d);
        return d;
    }
    /// An action node running a scripted action of the same label.
    std::shared_ptr<Quillfen::AI::ActionNode> Leaf(const std::string& label,
                                                   std::vector<Quillfen::AI::NodeStates> answers) {
        return Leaf(Action(label, std::move(answers)));
    }
    std::shared_ptr<Quillfen::AI::ActionNode> Leaf(const std::shared_ptr<ScriptedAction>& action) {
        auto node = std::make_shared<Quillfen::AI::ActionNode>(Engine::Ref<Quillfen::AI::Action>(action));
        node->SetName(action->Name());
        keep.push_back(node);
        return node;
    }
    /// A composite of kind T over `children`.
    template <class T>
    std::shared_ptr<T> Make(const std::string& name, std::vector<std::shared_ptr<Quillfen::AI::Node>> children) {
        std::vector<Engine::Ref<Quillfen::AI::Node>> refs;
        for (auto& c : children) refs.emplace_back(c);
        auto node = std::make_shared<T>(std::move(refs));
        node->SetName(name);
        keep.push_back(node);
        return node;
    }
    /// The journal so far, emptied.
    Journal Take() { return std::exchange(journal, {}); }

private:
    std::vector<std::shared_ptr<Engine::Object>> keep;
};

}  // namespace QuillfenTest
