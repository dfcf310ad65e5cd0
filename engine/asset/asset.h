#pragma once
// Asset: shared data authored in content, one instance per asset for the whole
// run. Loaded with its authored fields, then OnAfterLoad runs (value assets
// reset their run-time value there); OnBeforeUnload runs when the database
// shuts down. An asset's name is its file's stem.
#include <string>

#include "engine/core/object.h"

namespace Engine {

class AssetDatabase;

class Asset : public Object {
public:
    /// Path of the asset's file relative to the content folder ("" when made in code).
    const std::string& path() const { return assetPath; }

    /// After the authored fields have been read (and every reference resolved).
    virtual void OnAfterLoad() {}
    /// Before the asset goes away at the end of the run.
    virtual void OnBeforeUnload() {}
    /// After its file was read again while running (AssetDatabase::Reload) and the new
    /// fields are in place; assets that derive data from their fields remake it here.
    virtual void OnAfterReload() {}

    /// How many times its file has been read again while running (0 until it is); users that
    /// build something from the asset (a compiled script) compare it to know when to rebuild.
    unsigned revision() const { return reloads; }

private:
    friend class AssetDatabase;
    std::string assetPath;
    unsigned reloads = 0;
};

}  // namespace Engine
