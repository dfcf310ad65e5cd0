#pragma once
// A wired response: an ordered list of calls, each naming a target
// (component or asset), one of its registered operations and at most one
// constant argument. Invoke performs the calls in list order; a call whose
// target has been destroyed is skipped.
//
// In content:  "Response": [ { "target": {"component": 12}, "method": "SetNavigation", "argument": true },
//                            { "target": {"asset": "assets/save/SaveManager.asset"}, "method": "Init", "argument": "Auto" } ]
#include <vector>

#include "engine/reflect/argument.h"

namespace Engine {

struct MethodInfo;

/// One wired call.
struct ResponseCall {
    Ref<Object> target;               ///< Component or asset the call goes to.
    const MethodInfo* method = nullptr;  ///< Registered operation of the target's type.
    Argument argument;                ///< Constant argument, matching the operation's kind.
};

class Response {
public:
    std::vector<ResponseCall> calls;  ///< Performed in order.

    void Invoke() const;
    bool empty() const { return calls.empty(); }
};

}  // namespace Engine
