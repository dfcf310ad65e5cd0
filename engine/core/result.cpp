/*
 * Maps error codes to string literals, so the returned pointer stays valid for the whole run and
 * is never freed.
 */
#include "engine/core/result.h"

namespace Engine {

const char* ErrorCodeName(ErrorCode code) {
    switch (code) {
        case ErrorCode::None: return "None";
        case ErrorCode::Failed: return "Failed";
        case ErrorCode::NotFound: return "NotFound";
        case ErrorCode::BadContent: return "BadContent";
        case ErrorCode::TooLarge: return "TooLarge";
        case ErrorCode::Cycle: return "Cycle";
        case ErrorCode::Io: return "Io";
        case ErrorCode::Refused: return "Refused";
        case ErrorCode::Unsupported: return "Unsupported";
        case ErrorCode::TimedOut: return "TimedOut";
        case ErrorCode::Cancelled: return "Cancelled";
        case ErrorCode::NothingToDo: return "NothingToDo";
    }
    // Reached only by a value that is no enumerator, such as 200 cast to ErrorCode.
    return "Unknown";
}

}  // namespace Engine
