/*
 * Samples the object's position on a real-time countdown into one growing trace. OnBegin must run
 * first, since BeginTrace fills in the header that describes the samples. SendTrace writes the
 * trace out and starts the next one with the same component.
 */
#include "services/telemetry/position_telemetry.h"

#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "services/telemetry/trace_file.h"

namespace Quillfen::Telemetry {
namespace {
// Floats reserved, not a limit: with two axes per sample this holds 150 samples before the vector
// has to grow.
constexpr std::size_t kTraceCapacity = 300;
}

void PositionTelemetry::Describe(Engine::TypeBuilder<PositionTelemetry>& t) {
    t.Base<Engine::Component>();
    t.Field("traceFrequency", &PositionTelemetry::traceFrequency);
    // Added by hand so that the flags go through their own codec, which accepts a number or axis
    // names.
    t.Info().fields.push_back({"positionFormat",
                               [](void* self) -> void* { return &static_cast<PositionTelemetry*>(self)->positionFormat; },
                               MakeRecordAxisCodec()});
    t.Field("sendTraceOnDestroy", &PositionTelemetry::sendTraceOnDestroy);
    t.Field("lastTrace", &PositionTelemetry::lastTrace);
    t.Field("tracer", &PositionTelemetry::tracer);
    t.Method("RecordTrace", &PositionTelemetry::RecordTrace);
    t.Method("SendTrace", &PositionTelemetry::SendTrace);
}

void PositionTelemetry::BeginTrace() {
    tracer.ObjectName = entity()->Name();
    tracer.Scene = world().activeScene().name;
    tracer.Frequency = traceFrequency;
    tracer.Format = positionFormat;
    tracer.StartPos = placement().position();
    tracer.StartTime = static_cast<float>(world().time().wallSeconds());
    tracer.PosTrace = std::vector<float>();
    tracer.PosTrace.reserve(kTraceCapacity);
}

void PositionTelemetry::RecordTrace() {
    lastTrace = traceFrequency;
    // Samples are stored flat, without separators; with X and Z each adds two floats, and Format
    // tells a reader how to split them.
    const Engine::Vector3 p = placement().position();
    if (HasAxis(positionFormat, RecordAxis::X)) tracer.PosTrace.push_back(p.x);
    if (HasAxis(positionFormat, RecordAxis::Y)) tracer.PosTrace.push_back(p.y);
    if (HasAxis(positionFormat, RecordAxis::Z)) tracer.PosTrace.push_back(p.z);
}

void PositionTelemetry::SendTrace() {
    // The text must be made before BeginTrace, which empties the samples.
    AppendTraceLine(TraceLogJson(tracer));
    BeginTrace();
}

void PositionTelemetry::OnBegin() { BeginTrace(); }

void PositionTelemetry::OnFrame() {
    // Zero is not yet due: starting from 0, the first frame only counts down and a later one takes
    // the first sample.
    if (lastTrace < 0) RecordTrace();
    lastTrace -= world().time().realFrameSeconds();
}

void PositionTelemetry::OnTeardown() {
    if (sendTraceOnDestroy) SendTrace();
}

}  // namespace Quillfen::Telemetry
