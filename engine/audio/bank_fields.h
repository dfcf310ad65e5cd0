#pragma once
// The values of a bank entry's fields, read through the content reader so a
// refused value reads "<bank>: sound 'Step', field 'volumeDb': <what>" as every
// other content message does. Each throws ContentError at `at`.
// Includes nlohmann-json: .cpp files only.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_types.h"
#include "engine/audio/sound_bank.h"
#include "engine/content/content_reader.h"

namespace Engine::Audio::BankFields {

/// Refuses an entry that is not an object, or has a key not in `keys`.
void Only(const Json& entry, std::initializer_list<std::string_view> keys, ContentPlace& at);
/// A non-empty text; required unless `fallback` is given.
std::string Text(const Json& entry, const char* field, ContentPlace& at);
std::string Text(const Json& entry, const char* field, const std::string& fallback, ContentPlace& at);
/// A number within min..max, `fallback` when absent.
float Number(const Json& entry, const char* field, float fallback, float min, float max, ContentPlace& at);
/// true or false, `fallback` when absent.
bool Flag(const Json& entry, const char* field, bool fallback, ContentPlace& at);
/// A non-empty list of non-empty texts.
std::vector<std::string> Names(const Json& entry, const char* field, ContentPlace& at);
/// A list of [x, y] points in ascending x; empty when absent.
Curve Points(const Json& entry, const char* field, ContentPlace& at);
/// A fade curve by its name ("linear", ...).
FadeCurve CurveNamed(const Json& entry, const char* field, ContentPlace& at);
/// Refuses the value of `field` with "<where>, field '<field>': <message>".
[[noreturn]] void Refuse(const char* field, const std::string& message, ContentPlace& at);

/// "'text'", as names are quoted in messages.
std::string Quoted(std::string_view text);

}  // namespace Engine::Audio::BankFields
