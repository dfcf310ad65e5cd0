/*
 * Keeps game state as named JSON documents in a settings store. Saving gathers text records from
 * the float variables and the registered savables in StoredData, then writes them as one document.
 * Loading turns a document into typed values in runTimeDict, and the savables then read from
 * there. Types other than float and bool go through save types, found by C++ type when writing and
 * by tag when reading. The first load, save or clear of a name also checks the text already stored
 * under it, and a damaged one is copied aside if the store allows.
 */
#include "core/save/save_manager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "core/save/save_read_context.h"
#include "core/save/save_types.h"
#include "engine/content/json_file.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"
#include "engine/storage/settings_store.h"

namespace Quillfen {

namespace {

// Case and surrounding white space do not matter: " TRUE " gives true, while "1" or an empty text
// gives nullopt.
std::optional<bool> ParseBoolText(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // Only the text is lowered, so `word` must be given in lower case. The size test comes first
    // because std::equal would otherwise read past the end of a shorter word.
    auto is = [text](std::string_view word) {
        return text.size() == word.size() &&
               std::equal(text.begin(), text.end(), word.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    if (is("true")) return true;
    if (is("false")) return false;
    return std::nullopt;
}

/// Reads the records of a document; a document that is not {"Data":[...]} throws
/// ContentError, a record that is not {"Key":"..","Type":"..","Value":".."} is
/// reported through `broken` and left out.
template <class Broken>
std::vector<SaveData> ReadRecords(Engine::Json& doc, Broken&& broken) {
    if (!doc.is_object()) throw Engine::ContentError("the document is not a JSON object");
    std::vector<SaveData> records;
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "Data") throw Engine::ContentError("unknown field '" + it.key() + "' in the document");
    auto data = doc.find("Data");
    // A document {} has no Data and counts as zero records, not as damage.
    if (data == doc.end()) return records;
    if (!data->is_array()) throw Engine::ContentError("'Data' is not a list of records");
    records.reserve(data->size());
    for (std::size_t i = 0; i < data->size(); ++i) {
        Engine::Json& r = (*data)[i];
        // Points into the JSON itself so that the strings can be moved out below. Gives null when
        // the record is not an object, or the field is absent or not a string.
        auto text = [&r](const char* field) -> std::string* {
            if (!r.is_object()) return nullptr;
            auto f = r.find(field);
            return f != r.end() && f->is_string() ? f->get_ptr<std::string*>() : nullptr;
        };
        std::string* key = text("Key");
        std::string* type = text("Type");
        std::string* value = text("Value");
        // With all three names found, a size of 3 rules out a fourth field. A record without a
        // usable key is reported by its position, the first one as "#0".
        if (!key || !type || !value || r.size() != 3) {
            broken(key ? *key : "#" + std::to_string(i), "is not a {\"Key\", \"Type\", \"Value\"} record of texts");
            continue;
        }
        // This empties the strings inside `doc`, so a copy of damaged text has to come from the
        // original text, not from `doc`.
        records.push_back({std::move(*key), std::move(*type), std::move(*value)});
    }
    return records;
}

/// False when a number anywhere in `json` is infinite or not a number.
bool AllFinite(const Engine::Json& json) {
    if (json.is_number_float()) return std::isfinite(json.get<double>());
    if (json.is_structured())
        for (const Engine::Json& element : json)
            if (!AllFinite(element)) return false;
    return true;
}

}  // namespace

void SaveManager::Describe(Engine::TypeBuilder<SaveManager>& t) {
    t.Base<Engine::Asset>();
    t.Field("PlayerHealth", &SaveManager::PlayerHealth);
    t.Field("KidHealth", &SaveManager::KidHealth);
    t.Field("FloatVariables", &SaveManager::FloatVariables);
    t.Field("SavedEvent", &SaveManager::SavedEvent);
    t.Field("StoreDamagedEvent", &SaveManager::StoreDamagedEvent);
    t.Method("Init", &SaveManager::Init);
    t.Method("Load", &SaveManager::Load);
    t.Method("SaveCurrentState", &SaveManager::SaveCurrentState);
    t.Method("ClearSave", &SaveManager::ClearSave);
}

// Every access to the store goes through here, so a damage report is logged by whichever call
// comes first and remembered until a Load can raise the event.
Engine::SettingsStore& SaveManager::Store() const {
    Engine::SettingsStore& store = storeOverride ? *storeOverride : Engine::SettingsStore::Shared();
    if (std::optional<std::string> report = store.TakeDamageReport()) {
        Engine::Log::Error("Settings store: " + *report, this);
        storeDamageUntold = true;
    }
    return store;
}

void SaveManager::Register(ISavable& savable) {
    // For an engine object the pointer shares the object's ownership but points at its ISavable
    // part, the address Unregister compares. An object that no shared_ptr owns gives an empty lock
    // and is held like a non-engine savable: without ownership, so it must unregister before it is
    // destroyed.
    std::shared_ptr<ISavable> held;
    if (auto* object = dynamic_cast<Engine::Object*>(&savable))
        if (auto owner = object->weak_from_this().lock()) held = std::shared_ptr<ISavable>(owner, &savable);
    // Not an engine object: its owner keeps it alive.
    if (!held) held = std::shared_ptr<ISavable>(std::shared_ptr<void>(), &savable);
    savables.push_back(std::move(held));
}

void SaveManager::Unregister(ISavable& savable) {
    savables.RemoveFirst([&](const std::shared_ptr<ISavable>& s) { return s.get() == &savable; });
}

void SaveManager::ReportWrongType(std::string_view key, std::type_index wanted) const {
    auto tagOf = [](std::type_index type) -> std::string {
        if (type == typeid(float)) return "float";
        if (type == typeid(bool)) return "bool";
        const SaveType* saveType = SaveTypes::Shared().Find(type);
        return saveType ? saveType->tag : type.name();
    };
    // The key must be in runTimeDict, as the result of find is used unchecked; Get calls this only
    // after it has found the entry.
    Engine::Log::Error("Save key '" + std::string(key) + "' holds a value of another type than " + tagOf(wanted) +
                           " (" + tagOf(runTimeDict.find(key)->second.type) + "); reading it as empty",
                       this);
}

void SaveManager::SaveText(std::string_view type, std::string value, std::string_view key) {
    // Keys are not compared with earlier records. If two share a key both are written, and on
    // loading the later readable one wins.
    StoredData.Data.push_back({std::string(key), std::string(type), std::move(value)});
}

void SaveManager::RefuseNotFinite(std::string_view key) const {
    // JSON numbers have no infinity: written, it would come back as null and the record would be
    // lost anyway. (A float record is a text, "inf" included, and reads back exactly.)
    Engine::Log::Error("Save key '" + std::string(key) + "' holds a value that is not finite; it is left out", this);
}

void SaveManager::SaveValue(std::type_index type, const void* value, std::string_view key) {
    const SaveType* saveType = SaveTypes::Shared().Find(type);
    // This throws while records are still being gathered, before SaveCurrentState writes to the
    // store, so the stored document stays as it was.
    if (!saveType)
        throw std::logic_error("SaveObject: no save type registered for " + std::string(type.name()) + " (key '" +
                               std::string(key) + "')");
    Engine::Json json;
    saveType->write(value, json);
    if (!AllFinite(json)) return RefuseNotFinite(key);
    // The value's JSON goes into the record as a text, so the document holds JSON inside a JSON
    // string and ReadDocument has to parse twice.
    SaveText(saveType->tag, json.dump(), key);
}

bool SaveManager::HasSave(const std::string& save) const {
    Engine::Result<std::optional<std::string>> text = Store().GetString(save);
    if (!text) {
        Engine::Log::Error(std::string("Save '") + save + "' cannot be read: " + text.error(), this);
        return false;
    }
    // The text is not parsed, so a damaged document still counts as a save; an absent or emptied
    // one does not.
    return *text && !(*text)->empty();
}

void SaveManager::ClearSave(const std::string& SaveID) {
    // Has to come before the write, which destroys the old text. The dictionary is untouched, so
    // HasKey and Get go on answering from the last load.
    KeepIfDamaged(SaveID);
    if (Engine::Status cleared = Store().SetString(SaveID, ""); !cleared)
        Engine::Log::Error("Save '" + SaveID + "' could not be cleared: " + cleared.error(), this);
}

void SaveManager::SaveCurrentState(const std::string& saveName) {
    if (PlayerHealth.Value() <= 0 || KidHealth.Value() <= 0) return;
    // Drops the records of the last load or save; the SaveObject calls below, direct or from the
    // savables, append to this list.
    StoredData.Data.clear();
    for (const Engine::Ref<Data::FloatVariable>& v : FloatVariables)
        if (const Data::FloatVariable* asset = v.Get()) SaveObject(*asset, asset->Name());
    savables.ForEachOldestFirst([](const std::shared_ptr<ISavable>& s) { s->Save(); });

    Engine::Json records = Engine::Json::array();
    records.get_ref<Engine::Json::array_t&>().reserve(StoredData.Data.size());
    for (const SaveData& r : StoredData.Data) {
        Engine::Json record = Engine::Json::object();
        record["Key"] = r.Key;
        record["Type"] = r.Type;
        record["Value"] = r.Value;
        records.push_back(std::move(record));
    }
    Engine::Json doc = Engine::Json::object();
    doc["Data"] = std::move(records);
    // Must run before SetString, because it reads the text that is about to be replaced.
    KeepIfDamaged(saveName);
    if (Engine::Status written = Store().SetString(saveName, doc.dump()); !written) {
        // The store may never have held one (it could not be opened): say only what is known.
        Engine::Log::Error("Save '" + saveName + "' could not be written, whatever the store held under it is unchanged: " +
                               written.error(),
                           this);
        return;  // nothing was stored: listeners must not tell the player it was
    }
    if (Events::GameEvent* saved = SavedEvent.Get()) saved->Raise();
}

// Writes only to its two output arguments, so KeepIfDamaged can test a text with throwaway
// containers while the live dictionary stays as it is.
bool SaveManager::ReadDocument(const std::string& saveID, const std::string& text, SaveCollection& records,
                               Dictionary& values) const {
    bool damaged = false;
    auto broken = [&](const std::string& key, const std::string& problem) {
        Engine::Log::Error("Save '" + saveID + "', record '" + key + "' " + problem + "; the record is skipped", this);
        damaged = true;
    };
    Engine::Json doc;
    try {
        // Nesting and numbers past a double are refused here, before anything walks the text.
        doc = Engine::ParseContentJson(text, "Save '" + saveID + "'");
    } catch (const Engine::ContentError& e) {
        Engine::Log::Error(std::string(e.what()) + "; it loads as empty", this);
        return true;
    }
    try {
        records.Data = ReadRecords(doc, broken);
    } catch (const std::exception& e) {
        Engine::Log::Error("Save '" + saveID + "' is not a save document: " + e.what() + "; it loads as empty", this);
        return true;
    }
    // A record whose value cannot be read stays in `records` and is missing only from `values`.
    for (const SaveData& r : records.Data) {
        if (r.Type == "float") {
            if (std::optional<float> f = ParseFloatText(r.Value))
                values.insert_or_assign(r.Key, StoredValue{typeid(float), std::make_shared<float>(*f)});
            else
                broken(r.Key, "has the float text '" + r.Value + "' that is not a number");
        } else if (r.Type == "bool") {
            if (std::optional<bool> b = ParseBoolText(r.Value))
                values.insert_or_assign(r.Key, StoredValue{typeid(bool), std::make_shared<bool>(*b)});
            else
                broken(r.Key, "has the bool text '" + r.Value + "' that is neither True nor False");
        } else if (const SaveType* type = SaveTypes::Shared().FindTag(r.Type)) {
            Engine::Json value;
            try {
                value = Engine::ParseContentJson(r.Value, "of type '" + r.Type + "'");
            } catch (const Engine::ContentError& e) {
                broken(r.Key, e.what());
                continue;
            }
            // The context keeps references to both strings, which outlive it here.
            SaveReadContext ctx(saveID, r.Key);
            try {
                // The read finishes before the dictionary is changed. If it throws, no entry is
                // made, and an earlier record with the same key keeps its value.
                values.insert_or_assign(r.Key, StoredValue{type->cppType, type->read(value, ctx)});
            } catch (const std::exception& e) {
                broken(r.Key, std::string("does not fit its type: ") + e.what());
            }
        } else {
            broken(r.Key, "names the unknown type '" + r.Type + "'");
        }
    }
    return damaged;
}

void SaveManager::Load(const std::string& saveID) {
    // Cleared before the store is read, so a failed load leaves an empty dictionary rather than
    // values from the previous save.
    runTimeDict = {};
    StoredData = SaveCollection();
    std::optional<std::string> text;
    if (Engine::Result<std::optional<std::string>> read = Store().GetString(saveID))
        text = std::move(*read);
    else
        Engine::Log::Error("Save '" + saveID + "' cannot be read, loading an empty one: " + read.error(), this);
    // An empty text, as ClearSave leaves it, loads as an empty save without being treated as
    // damage.
    if (text && !text->empty() && ReadDocument(saveID, *text, StoredData, runTimeDict)) KeepDamaged(saveID, *text);
    // The text has just been checked, so a later save or clear of this name need not read it
    // again.
    checkedSaves.insert(saveID);

    // Savables are asked even when nothing could be loaded; they then find no keys and get zero
    // values.
    savables.ForEachOldestFirst([](const std::shared_ptr<ISavable>& s) { s->Load(); });
    // The store was read above, so damage first reported during this load is told now. The flag
    // drops before Raise, so a listener that loads again does not raise the event a second time.
    // With no event set, the flag stays up.
    if (Events::GameEvent* damaged = StoreDamagedEvent.Get(); damaged && storeDamageUntold) {
        storeDamageUntold = false;
        damaged->Raise();
    }
}

void SaveManager::KeepIfDamaged(const std::string& saveName) {
    // insert reports false for a name already checked. The name is marked before the read, so even
    // an unreadable text is tried only once here.
    if (!checkedSaves.insert(saveName).second) return;
    // Unreadable, it is left to the write that follows to report the store's trouble.
    Engine::Result<std::optional<std::string>> text = Store().GetString(saveName);
    if (!text || !*text || (*text)->empty()) return;
    SaveCollection records;
    Dictionary values;
    if (ReadDocument(saveName, **text, records, values)) KeepDamaged(saveName, **text);
}

void SaveManager::KeepDamaged(const std::string& saveID, const std::string& text) {
    Engine::SettingsStore& store = Store();
    auto notKept = [&](const std::string& error) {
        Engine::Log::Error("Save '" + saveID + "' is damaged and its text could not be kept: " + error, this);
    };
    std::string key = saveID + ".damaged";
    // Looks for a free name: for "slot" it tries "slot.damaged", then "slot.damaged.2",
    // "slot.damaged.3" and so on. An empty entry counts as free. An entry already holding the same
    // text also ends the search, so loading one damaged save repeatedly does not pile up copies.
    for (int n = 2;; ++n) {
        Engine::Result<std::optional<std::string>> kept = store.GetString(key);
        if (!kept) return notKept(kept.error());
        if (!*kept || (*kept)->empty() || **kept == text) break;
        key = saveID + ".damaged." + std::to_string(n);
    }
    if (Engine::Status written = store.SetString(key, text); !written) return notKept(written.error());
    Engine::Log::Warning("Save '" + saveID + "' is damaged; its text is kept under '" + key + "'", this);
}

// Forgetting the checked names makes the next run examine stored texts again, and clearing the
// savables releases the engine objects they kept alive. storeDamageUntold is left alone, so damage
// not yet told can still be raised at a later Load.
void SaveManager::OnBeforeUnload() {
    checkedSaves.clear();
    savables.clear();
    runTimeDict.clear();
    StoredData.Data.clear();
}

}  // namespace Quillfen
