#pragma once
// One position trace: where an object started and the positions sampled since.
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "services/telemetry/record_axis.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Telemetry {

struct TraceLog {
    static void Describe(Engine::TypeBuilder<TraceLog>& t);

    std::string ObjectName;                   ///< Name of the traced scene object.
    std::string Scene;                        ///< Active scene when the trace began.
    float Frequency = 0;                      ///< Seconds of real time between samples.
    RecordAxis Format = RecordAxis::X | RecordAxis::Z;  ///< Axes each sample holds, in x, y, z order.
    Engine::Vector3 StartPos{0, 0, 0};        ///< World position when the trace began.
    float StartTime = 0;                      ///< Real seconds since the program started, at the beginning.
    std::vector<float> PosTrace;              ///< The samples' values, one to three per sample.
};

/// The trace as one line of JSON, fields in declaration order; numbers in their
/// shortest exact form, a value that is not finite as null.
std::string TraceLogJson(const TraceLog& trace);

}  // namespace Quillfen::Telemetry
