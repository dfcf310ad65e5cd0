#include "engine/reflect/response.h"

#include "engine/reflect/type_info.h"

namespace Engine {

void Response::Invoke() const {
    // By index: a call may change what this response's owner holds.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const ResponseCall& call = calls[i];
        if (Object* target = call.target.Get(); target && call.method) call.method->invoke(*target, call.argument);
    }
}

}  // namespace Engine
