#pragma once
// Records where its scene object goes: a sample of the position every
// `traceFrequency` seconds of real time, into a trace that SendTrace finishes
// (one JSON line appended to the telemetry file, see trace_file.h) and restarts.
#include "engine/core/component.h"
#include "services/telemetry/record_axis.h"
#include "services/telemetry/trace_log.h"

namespace Quillfen::Telemetry {

class PositionTelemetry : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PositionTelemetry>& t);

    using RecordAxis = Telemetry::RecordAxis;
    using TraceLog = Telemetry::TraceLog;

    float traceFrequency = 2;                                  ///< Real seconds between samples.
    RecordAxis positionFormat = RecordAxis::X | RecordAxis::Z;  ///< Axes each sample records.
    bool sendTraceOnDestroy = false;                           ///< Finish the trace when destroyed.
    float lastTrace = 0;                                       ///< Real seconds until the next sample (below 0: due).
    TraceLog tracer;                                           ///< The trace being recorded.

    /// Appends the current position's recorded axes (x, y, z order) and waits `traceFrequency` again.
    void RecordTrace();
    /// Writes the trace as one JSON line to the telemetry file and begins a new one.
    void SendTrace();

    void OnBegin() override;
    void OnFrame() override;
    void OnTeardown() override;

private:
    void BeginTrace();
};

}  // namespace Quillfen::Telemetry
