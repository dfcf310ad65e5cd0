/*
 * Turns a NavMeshData into a flat binary file and back. The layout is the magic, the version, the
 * area count, each area name with its length before it, then the tile's size and bytes, with
 * integers in little-endian order. Write and Parse must agree on this order field by field. Parse
 * throws at the first broken field, and Read turns that into a BadContent status.
 */
#include "engine/nav/nav_mesh_data.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/content/content_error.h"

namespace Engine {
namespace {

constexpr char kMagic[8] = {'Q', 'F', 'N', 'A', 'V', 'M', 'S', 'H'};
// Parse accepts this number alone, so raising it makes files already baked unreadable until they
// are baked again.
constexpr std::uint32_t kVersion = 1;

void Put32(std::string& out, std::uint32_t v) {
    // Lowest byte first on whatever machine: 258 is written as 02 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

/// Reads the file's fields in order, failing with the file's name.
struct Reader {
    const std::filesystem::path& file;
    const std::string& bytes;
    // Never passes bytes.size(), because each read checks what is left before moving it; the
    // subtractions below therefore cannot wrap.
    std::size_t at = 0;

    [[noreturn]] void Fail(const std::string& what) const {
        throw ContentError(file.string() + ": not a navigation mesh file (" + what + ")");
    }
    std::uint32_t U32(const char* what) {
        if (bytes.size() - at < 4) Fail(std::string("truncated ") + what);
        std::uint32_t v = 0;
        // Without the cast to unsigned char, a byte such as 0xFF could be sign-extended and set
        // the higher bytes too.
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        at += 4;
        return v;
    }
    std::string Text(std::uint32_t size, const char* what) {
        if (bytes.size() - at < size) Fail(std::string("truncated ") + what);
        std::string s = bytes.substr(at, size);
        at += size;
        return s;
    }
};

/// The fields of a whole file, in order; throws ContentError at the first broken one.
NavMeshData Parse(const std::filesystem::path& file, const std::string& bytes) {
    Reader r{file, bytes};
    // The size comes first so that memcmp does not read past the end of a short file.
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) r.Fail("bad magic");
    r.at = sizeof kMagic;
    if (r.U32("version") != kVersion) r.Fail("unknown version");
    const std::uint32_t count = r.U32("area count");
    if (count > static_cast<std::uint32_t>(kMaxNavAreas)) r.Fail("more than 16 areas");
    NavMeshData data;
    // The inner U32 is an argument, so the length is read and stepped over before Text takes the
    // name after it.
    for (std::uint32_t i = 0; i < count; ++i) data.areas.push_back(r.Text(r.U32("area name"), "area name"));
    const std::string tile = r.Text(r.U32("tile size"), "tile");
    data.tile.assign(tile.begin(), tile.end());
    // Leftover bytes mean the sizes do not describe the whole file.
    if (r.at != bytes.size()) r.Fail("trailing bytes");
    return data;
}

}  // namespace

Status NavMeshData::Write(const std::filesystem::path& file) const {
    std::string out(kMagic, sizeof kMagic);
    Put32(out, kVersion);
    Put32(out, static_cast<std::uint32_t>(areas.size()));
    for (const std::string& a : areas) {
        Put32(out, static_cast<std::uint32_t>(a.size()));
        out += a;
    }
    Put32(out, static_cast<std::uint32_t>(tile.size()));
    out.append(reinterpret_cast<const char*>(tile.data()), tile.size());
    // Written beside the target and renamed, so a failed write never leaves half a file.
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename, which Windows may refuse for an
        // open file.
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (!f || !f.write(out.data(), static_cast<std::streamsize>(out.size())) || !f.flush())
            return Status::Fail(ErrorCode::Io, temp.string() + ": cannot write the navigation mesh");
    }
    std::error_code ec;
    // Replaces an existing target; the error_code form reports failure as a status instead of
    // throwing.
    std::filesystem::rename(temp, file, ec);
    if (ec) return Status::Fail(ErrorCode::Io, file.string() + ": cannot write the navigation mesh (" + ec.message() + ")");
    return {};
}

Result<NavMeshData> NavMeshData::Read(const std::filesystem::path& file) {
    std::ifstream f(file, std::ios::binary);
    if (!f) return Status::Fail(ErrorCode::NotFound, file.string() + ": cannot open the navigation mesh");
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    try {
        return Parse(file, bytes);
    } catch (const ContentError& e) {
        return Status::Fail(ErrorCode::BadContent, e.what());
    }
}

}  // namespace Engine
