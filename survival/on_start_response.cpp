/*
 * Makes Response known to the type registry; the inline Start in the class invokes it.
 */
#include "survival/on_start_response.h"

#include "engine/reflect/describe.h"

namespace Quillfen {

void OnStartResponse::Describe(Engine::TypeBuilder<OnStartResponse>& t) {
    t.Base<Engine::Component>();
    t.Field("Response", &OnStartResponse::Response);
}

}  // namespace Quillfen
