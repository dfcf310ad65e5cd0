/*
 * Steps a cursor through a file held in memory. Every read goes through Take, the one place that
 * checks bounds and advances the position, and failures leave through Fail as a ContentError.
 */
#include "engine/content/binary_reader.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/content/content_error.h"

namespace Engine {

std::vector<unsigned char> ReadFileBytes(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(name + ": cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

BinaryReader::BinaryReader(std::vector<unsigned char> data, std::string name)
    : bytes(std::move(data)), fileName(std::move(name)) {}

void BinaryReader::Fail(const std::string& what) const { throw ContentError(fileName + ": " + what); }

const unsigned char* BinaryReader::Take(std::size_t size, const std::string& what) {
    // Compared with what remains, because position + size could wrap around. The returned pointer
    // refers to the reader's own buffer, so it must not outlive the reader.
    if (size > remaining())
        Fail("truncated at byte " + std::to_string(bytes.size()) + " while reading " + what);
    const unsigned char* at = bytes.data() + position;
    position += size;
    return at;
}

void BinaryReader::ReadFinite(float* out, std::size_t count, const std::string& what) {
    std::memcpy(out, Take(count * sizeof(float), what), count * sizeof(float));
    for (std::size_t i = 0; i < count; ++i)
        if (!std::isfinite(out[i])) Fail(what + " holds a number that is not finite");
}

std::uint32_t BinaryReader::ReadCount(std::size_t recordBytes, const std::string& what) {
    auto count = Read<std::uint32_t>(("the length of " + what).c_str());
    // Dividing avoids the overflow that count * recordBytes could have. With 12 bytes left and
    // 8-byte records, one entry fits and a count of 2 fails. A recordBytes of 0 skips the check.
    if (recordBytes && count > remaining() / recordBytes)
        Fail("truncated: " + what + " claims " + std::to_string(count) + " entries but only " +
             std::to_string(remaining()) + " bytes follow");
    return count;
}

void BinaryReader::ExpectEnd() {
    if (remaining()) Fail(std::to_string(remaining()) + " bytes follow the end of the data");
}

}  // namespace Engine
