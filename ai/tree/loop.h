#pragma once
// A node kind without behaviour: evaluating it logs an error (once per asset)
// and answers Failure, so a tree that contains one keeps running.
#include "ai/tree/node.h"

class Loop : public Quillfen::AI::Node {
public:
    static void Describe(Engine::TypeBuilder<Loop>& t);

    Quillfen::AI::NodeStates Evaluate(Quillfen::AI::AIController& controller, bool continuing) override;

private:
    bool reported = false;  ///< The error was logged.
};
