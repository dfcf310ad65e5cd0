#include "engine/inspector/field_edits.h"

#include "engine/core/object.h"
#include "engine/log/log.h"

namespace Engine {

Status FieldEdits::Set(Object& target, const TypeInfo& type, const FieldShape& shape, const FieldValue& value,
                       AssetDatabase* assets) {
    void* self = type.objectToSelf(&target);
    FieldValue before = ReadFieldValue(shape, self);
    if (Status written = WriteFieldValue(shape, self, value, target.Name(), assets); !written) return written;
    done.push_back({Ref<Object>(&target), &type, shape, std::move(before), ReadFieldValue(shape, self), assets});
    undone.clear();
    return {};
}

bool FieldEdits::Move(std::vector<Edit>& from, std::vector<Edit>& to, bool undo) {
    while (!from.empty()) {
        Edit edit = std::move(from.back());
        from.pop_back();
        Object* target = edit.target.Get();
        if (!target) continue;  // destroyed since: nothing to put back
        const FieldValue& value = undo ? edit.before : edit.after;
        // The value was read from this very field, so it fits; an asset gone from the folder may not.
        if (Status put = WriteFieldValue(edit.shape, edit.type->objectToSelf(target), value, target->Name(), edit.assets); !put)
            Log::Error(put.error());
        to.push_back(std::move(edit));
        return true;
    }
    return false;
}

bool FieldEdits::Undo() { return Move(done, undone, true); }
bool FieldEdits::Redo() { return Move(undone, done, false); }

}  // namespace Engine
