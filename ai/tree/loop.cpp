/*
 * Records and returns Failure without looking at decisions or children; the flag set after the
 * first message keeps repeated evaluations from filling the log.
 */
#include "ai/tree/loop.h"

#include "engine/log/log.h"
#include "engine/reflect/describe.h"

void Loop::Describe(Engine::TypeBuilder<Loop>& t) { t.Base<Quillfen::AI::Node>(); }

Quillfen::AI::NodeStates Loop::Evaluate(Quillfen::AI::AIController&, bool) {
    if (!reported) {
        Engine::Log::Error("Loop '" + Name() + "': this node kind has no behaviour; it answers Failure", this);
        reported = true;
    }
    SetNodeState(Quillfen::AI::NodeStates::Failure);
    return Quillfen::AI::NodeStates::Failure;
}
