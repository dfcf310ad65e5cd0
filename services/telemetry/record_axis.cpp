/*
 * Converts a RecordAxis flag set between authored JSON and its integer bits, through a codec that
 * is local to this file and reached only by the factory at the end.
 */
#include "services/telemetry/record_axis.h"

#include <string>

#include "engine/reflect/describe.h"

namespace Quillfen::Telemetry {
namespace {

struct RecordAxisCodec final : Engine::ValueCodec {
    void Read(void* v, const Engine::Json& j, Engine::ReadContext& ctx) const override {
        int flags = 0;
        if (j.is_number_integer()) {
            flags = j.get<int>();
            // 7 is 1 | 2 | 4, so the range admits every combination of axes, and 0 for none.
            if (flags < 0 || flags > 7) Engine::ThrowExpected(ctx, Expected(), j);
        } else if (j.is_array()) {
            // Names are combined with OR, so order and repeats do not matter: ["Z", "X", "X"]
            // gives 5 and an empty list gives 0.
            for (const Engine::Json& name : j) {
                if (name == "X") flags |= 1;
                else if (name == "Y") flags |= 2;
                else if (name == "Z") flags |= 4;
                else Engine::ThrowExpected(ctx, Expected(), j);
            }
        } else {
            Engine::ThrowExpected(ctx, Expected(), j);
        }
        *static_cast<RecordAxis*>(v) = static_cast<RecordAxis>(flags);
    }
    void Write(const void* v, Engine::Json& j) const override { j = static_cast<int>(*static_cast<const RecordAxis*>(v)); }
    std::string Expected() const override {
        return "a whole number 0..7 or a list of \"X\", \"Y\", \"Z\" (Quillfen.Telemetry.PositionTelemetry.RecordAxis)";
    }
};

}  // namespace

std::shared_ptr<const Engine::ValueCodec> MakeRecordAxisCodec() { return std::make_shared<RecordAxisCodec>(); }

}  // namespace Quillfen::Telemetry
