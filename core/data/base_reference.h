#pragma once

namespace Quillfen::Data {

/// Common base of the constant-or-asset references; it holds nothing and is
/// only ever used through a derived reference.
class BaseReference {
protected:
    BaseReference() = default;
};

}  // namespace Quillfen::Data
