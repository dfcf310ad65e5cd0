#pragma once
// The inspector's edits of live objects, with undo and redo while the game
// runs. Each edit remembers the field's value before and after; undoing writes
// the value before back. Edits of an object that has been destroyed since are
// skipped (and dropped) by undo and redo.
#include <string>
#include <vector>

#include "engine/inspector/field_model.h"

namespace Engine {

class FieldEdits {
public:
    /// Sets `shape`'s field of `target` (whose described type is `type`) to `value` and remembers
    /// it for Undo; clears what could be redone. A refused value changes nothing and is not remembered.
    Status Set(Object& target, const TypeInfo& type, const FieldShape& shape, const FieldValue& value,
               AssetDatabase* assets = nullptr);
    /// Undoes the newest edit whose object is still there; false when there is none.
    bool Undo();
    /// Redoes the newest undone edit whose object is still there; false when there is none.
    bool Redo();

    std::size_t undoable() const { return done.size(); }
    std::size_t redoable() const { return undone.size(); }

private:
    struct Edit {
        Ref<Object> target;
        const TypeInfo* type;
        FieldShape shape;
        FieldValue before, after;
        AssetDatabase* assets;  ///< Resolves asset paths in the values.
    };
    /// Takes the newest live edit off `from`, writes its `before` or `after` and puts it on `to`.
    static bool Move(std::vector<Edit>& from, std::vector<Edit>& to, bool undo);

    std::vector<Edit> done, undone;
};

}  // namespace Engine
