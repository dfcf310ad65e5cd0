#pragma once
// An asset holding a list authored in content. The set never owns what the
// list refers to; code reads Items directly or through the bounds-checked indexer.
#include <vector>

#include "engine/asset/asset.h"

namespace Quillfen::Data {

template <class T>
class RuntimeSet : public Engine::Asset {
public:
    std::vector<T> Items;  ///< Authored elements, in order.

    /// Items[index]; an index outside Items throws std::out_of_range.
    T& operator[](int index) { return Items.at(static_cast<std::size_t>(index)); }
    const T& operator[](int index) const { return Items.at(static_cast<std::size_t>(index)); }

protected:
    RuntimeSet() = default;
};

}  // namespace Quillfen::Data
