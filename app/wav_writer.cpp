/*
 * Streams float samples to a partial file behind a placeholder header, then rewrites that header
 * and renames the file over its target. Open comes first, then the Append calls, then one Finish;
 * dataBytes carries the size kept by Append into the final header. A writer destroyed while its
 * stream is still open removes the partial file.
 */
#include "app/wav_writer.h"

#include <string>
#include <system_error>

namespace Engine {
namespace {

// Lowest byte goes first whatever the host's order: 0x12345678 is stored as 78 56 34 12.
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& out, std::uint16_t v) {
    for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

std::string Header(int channels, int rate, std::uint32_t dataBytes) {
    std::string header = "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
    Put32(header, 36 + dataBytes);
    header += "WAVEfmt ";
    Put32(header, 16);
    Put16(header, 3);  // IEEE float
    Put16(header, static_cast<std::uint16_t>(channels));
    Put32(header, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 48000 Hz stereo gives 384000 and 8.
    Put32(header, static_cast<std::uint32_t>(rate * channels * 4));
    Put16(header, static_cast<std::uint16_t>(channels * 4));
    Put16(header, 32);
    header += "data";
    Put32(header, dataBytes);
    return header;
}

}  // namespace

WavWriter::WavWriter(std::filesystem::path file, int channels, int rate)
    : target(std::move(file)), channels(channels), rate(rate) {
    partial = target;
    partial += ".partial";
}

Result<std::unique_ptr<WavWriter>> WavWriter::Open(std::filesystem::path file, int channels, int rate) {
    std::unique_ptr<WavWriter> w(new WavWriter(std::move(file), channels, rate));
    w->out.open(w->partial, std::ios::binary | std::ios::trunc);
    const std::string header = Header(channels, rate, 0);  // sizes written at Finish
    w->out.write(header.data(), static_cast<std::streamsize>(header.size()));
    if (!w->out) return Status::Fail(ErrorCode::Io, w->partial.string() + ": cannot be written");
    return w;
}

WavWriter::~WavWriter() {
    if (!out.is_open()) return;
    out.close();
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
}

void WavWriter::Append(const std::vector<float>& interleaved) {
    const std::uint64_t bytes = interleaved.size() * sizeof(float);
    // Cannot wrap, because kept never exceeds room and so dataBytes stays within kMaxDataBytes.
    const std::uint64_t room = kMaxDataBytes - dataBytes;
    // Cuts only between whole frames. An empty stereo file has room for 4294967259 bytes, which
    // rounds down by 3 to 4294967256. channels must not be 0, as it is part of the divisor.
    const std::uint64_t kept = std::min(bytes, room - room % (sizeof(float) * static_cast<std::uint64_t>(channels)));
    cut = cut || kept < bytes;
    // Little-endian hosts only, as every platform the program runs on is.
    out.write(reinterpret_cast<const char*>(interleaved.data()), static_cast<std::streamsize>(kept));
    dataBytes += kept;
}

Status WavWriter::Finish() {
    const std::string header = Header(channels, rate, static_cast<std::uint32_t>(dataBytes));
    // The new header has the same 44 bytes as the placeholder, so no sample is overwritten.
    out.seekp(0);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    out.flush();
    // Stream errors stick, so a write that failed in an earlier Append shows up here too.
    const bool written = static_cast<bool>(out);
    // Closing before the rename matters on Windows, and it also turns the destructor's cleanup
    // into a no-op.
    out.close();
    std::error_code error;
    if (written) std::filesystem::rename(partial, target, error);
    if (!written || error) {
        std::filesystem::remove(partial, error);
        return Status::Fail(ErrorCode::Io, target.string() + ": the mix could not be written");
    }
    if (cut)
        return Status::Fail(ErrorCode::TooLarge, target.string() + ": the mix is cut at " +
                                                     std::to_string(dataBytes / (4u * static_cast<unsigned>(channels * rate))) +
                                                     " s, the most a WAV file holds");
    return {};
}

}  // namespace Engine
