#pragma once
// Where a saved record is being read, for the messages of the codecs. Saved
// values are plain data: references to assets or scene objects are refused.
#include <string>

#include "engine/reflect/type_info.h"

namespace Quillfen {

class SaveReadContext final : public Engine::ReadContext {
public:
    SaveReadContext(const std::string& save, const std::string& key) : save(save), key(key) {}

    std::string Where() const override;
    Engine::Ref<Engine::Object> ResolveAsset(const Engine::Json& ref, const Engine::TypeInfo* expected) override;
    Engine::Ref<Engine::Object> ResolveObject(const Engine::Json& ref) override;
    Engine::Ref<Engine::Object> ResolveComponent(const Engine::Json& ref) override;
    /// Every saved list (items in the world, the bag, dialogue variables) holds
    /// far fewer; a longer one is damage or a forgery, refused before it is read.
    static constexpr std::size_t kMaxSavedList = 1024;
    std::size_t MaxListLength() const override { return kMaxSavedList; }

private:
    [[noreturn]] void Refuse() const;
    const std::string& save;
    const std::string& key;
};

}  // namespace Quillfen
