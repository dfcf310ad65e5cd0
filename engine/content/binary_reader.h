#pragma once
// Reads a binary content file that comes from outside the program: every read
// is bounds-checked against the bytes that are there, and every failure is a
// ContentError naming the file and what was being read. Numbers are stored
// little-endian, as the machines we run on hold them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

/// The whole file; throws ContentError "<name>: cannot be read" when it cannot be.
std::vector<unsigned char> ReadFileBytes(const std::filesystem::path& file, const std::string& name);

class BinaryReader {
public:
    BinaryReader(std::vector<unsigned char> bytes, std::string name);

    const std::string& name() const { return fileName; }
    std::size_t offset() const { return position; }
    std::size_t remaining() const { return bytes.size() - position; }

    /// The next value; `what` names it in the error when the file ends first.
    template <class T>
    T Read(const char* what) {
        static_assert(std::is_arithmetic_v<T>);
        T value;
        std::memcpy(&value, Take(sizeof(T), what), sizeof(T));
        return value;
    }
    /// `count` floats; fails on the first that is not finite.
    void ReadFinite(float* out, std::size_t count, const std::string& what);
    /// The next `size` bytes as they are.
    const unsigned char* Take(std::size_t size, const std::string& what);
    /// An element count followed by `count` records of `recordBytes` each: fails
    /// before anything is allocated when the file cannot hold them.
    std::uint32_t ReadCount(std::size_t recordBytes, const std::string& what);
    /// Fails unless every byte has been read.
    void ExpectEnd();

    /// Throws ContentError "<name>: <what>".
    [[noreturn]] void Fail(const std::string& what) const;

private:
    std::vector<unsigned char> bytes;
    std::string fileName;
    std::size_t position = 0;
};

}  // namespace Engine
