#pragma once
// The one way the engine's loaders read content records (manifest, assets,
// scenes, recordings, and the value codecs beneath them): a ContentPlace says
// where the reader is, these helpers check keys and kinds against it, and every
// error reads "<file>: <object>, <component>, field '<path>': <what went wrong>".
// Includes nlohmann-json: .cpp files only.
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/content/content_place.h"
#include "engine/content/json_file.h"

namespace Engine {

/// The kinds of value a content key may be required to hold.
enum class JsonKind { Text, Whole, Number, Bool, List, Object };

/// Names a field of the context for as long as it lives, so nested readers and
/// their messages see the whole path ("Ranges[1].From").
class FieldScope {
public:
    FieldScope(ContentPlace& ctx, std::string name) : ctx(ctx) { ctx.fieldPath.push_back(std::move(name)); }
    ~FieldScope() { ctx.fieldPath.pop_back(); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    ContentPlace& ctx;
};

/// A value as messages show it, cut to 60 characters.
std::string ShownJson(const Json& value);

/// Throws ContentError "<where>: <message>".
[[noreturn]] void ThrowAt(const ContentPlace& ctx, const std::string& message);
/// Throws ContentError "<where>: expected <what>, found <json>".
[[noreturn]] void ThrowExpected(const ContentPlace& ctx, const std::string& what, const Json& found);

/// A file's top-level value: refused as "<where>: expected <shape>" unless it is an
/// object, then its keys are checked as by RefuseUnknownKeys.
void ReadDocumentKeys(const Json& doc, const std::string& shape, std::initializer_list<std::string_view> keys,
                      const ContentPlace& ctx);

/// Refuses a key of `object` that is not one of `keys`:
/// "<where>: unknown key 'k'<in> (expected a, b, c)"; `in` names a nested record (" in a call").
void RefuseUnknownKeys(const Json& object, std::initializer_list<std::string_view> keys, const ContentPlace& ctx,
                       std::string_view in = {});

/// The value of `key` in `object`, null when absent; a value not of `kind` is refused as
/// "<where>, field '<key>': expected <what>, found <value>".
const Json* OptionalKey(const Json& object, std::string_view key, JsonKind kind, const std::string& what, ContentPlace& ctx);
/// As OptionalKey, and an absent key is refused as well ("found null").
const Json& RequiredKey(const Json& object, std::string_view key, JsonKind kind, const std::string& what, ContentPlace& ctx);

}  // namespace Engine
