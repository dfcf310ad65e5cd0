#pragma once
// Where a content reader is, for its messages: the file and record being read and
// the field path below it. The reflection layer's ReadContext adds the resolving of
// references on top; readers of plain records (manifest, recordings) use NamedPlace.
#include <string>
#include <vector>

namespace Engine {

class ContentPlace {
public:
    ContentPlace() = default;
    ContentPlace(const ContentPlace&) = delete;
    ContentPlace& operator=(const ContentPlace&) = delete;
    virtual ~ContentPlace() = default;
    /// Where we are, for messages: "file: object 'Name' (id 3), component Type, field 'Speed'".
    virtual std::string Where() const = 0;
    /// Field name stack for Where(); readers push and pop it through FieldScope (content_reader.h).
    std::vector<std::string> fieldPath;
};

/// "<place>, field '<path>'", or `place` alone while the path is empty.
std::string PlaceWithField(const std::string& place, const std::vector<std::string>& fieldPath);

/// A place named by a fixed text ("manifest.json", "take.jsonl, line 3").
class NamedPlace final : public ContentPlace {
public:
    explicit NamedPlace(std::string where) : place(std::move(where)) {}
    std::string Where() const override { return PlaceWithField(place, fieldPath); }

private:
    std::string place;
};

}  // namespace Engine
