/*
 * Turns the bytes of a WAV file into a mono 16-bit clip. Load reads the whole file and hands it to
 * Parse, which walks the chunks, noting the format and a view of the sample data, and decodes only
 * after the walk. The two chunks may therefore come in either order, and unknown ones are skipped.
 * Refuse must pass the format before DecodeMono runs, as decoding relies on its checks. Each
 * failure goes through Fail, which logs the reason and gives a null clip.
 */
#include "engine/audio/WavLoader.h"

#include "engine/audio/AudioClip.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
// Also keeps the rate small enough for the cast to int when the clip is made.
constexpr uint32_t kMaxSampleRate = 384000;

// Reads little-endian whatever the machine's byte order. There is no bounds check: callers make
// sure that at + 1 lies inside the span.
uint16_t ReadU16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

uint32_t ReadU32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(ReadU16(b, at)) |
           (static_cast<uint32_t>(ReadU16(b, at + 2)) << 16);
}

// Compares exactly four bytes, so `id` must have four characters, as the trailing space in "fmt "
// provides.
bool HasId(std::span<const uint8_t> b, size_t at, std::string_view id) {
    return std::string_view(reinterpret_cast<const char*>(b.data() + at), 4) == id;
}

struct Format {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

// Why the format cannot be played, or nothing when it can.
std::optional<std::string> Refuse(const Format& f) {
    if (f.tag != kFormatPcm) {
        return fmt::format("format tag {} is not plain PCM", f.tag);
    }
    if (f.channels != 1 && f.channels != 2) {
        return fmt::format("{} channels (mono or stereo only)", f.channels);
    }
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16) {
        return fmt::format("{}-bit samples (8 or 16 only)", f.bitsPerSample);
    }
    if (f.sampleRate == 0 || f.sampleRate > kMaxSampleRate) {
        return fmt::format("an unusable sample rate of {} Hz", f.sampleRate);
    }
    // 2 channels of 16 bits need 4 bytes. With the checks above, this also means the block size is
    // never 0 when DecodeMono divides by it.
    if (f.blockAlign != f.channels * f.bitsPerSample / 8) {
        return fmt::format("a block size of {} bytes for {} channels of {} bits", f.blockAlign,
                           f.channels, f.bitsPerSample);
    }
    return std::nullopt;
}

int ReadSample(std::span<const uint8_t> b, size_t at, uint16_t bits) {
    if (bits == 8) {
        // Maps 0 to -32768, 128 to 0 and 255 to 32512.
        return (static_cast<int>(b[at]) - 128) * 256;  // 8-bit WAV samples are unsigned
    }
    return static_cast<int16_t>(ReadU16(b, at));
}

std::vector<int16_t> DecodeMono(std::span<const uint8_t> data, const Format& f) {
    // Rounds down, so an incomplete frame at the end is dropped.
    const size_t frames = data.size() / f.blockAlign;
    const size_t bytesPerSample = f.bitsPerSample / 8;
    std::vector<int16_t> samples(frames);
    for (size_t i = 0; i < frames; ++i) {
        int sum = 0;
        for (size_t c = 0; c < f.channels; ++c) {
            sum += ReadSample(data, i * f.blockAlign + c * bytesPerSample, f.bitsPerSample);
        }
        // The sum is an int because two samples can exceed 16 bits: 30000 and 20000 add up to
        // 50000, and their average of 25000 fits again.
        samples[i] = static_cast<int16_t>(sum / f.channels);
    }
    return samples;
}

std::shared_ptr<AudioClip> Fail(const std::string& name, std::string_view reason) {
    spdlog::error("Audio: cannot load '{}': {}", name, reason);
    return nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> WavLoader::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return Fail(file.string(), "the file cannot be opened");
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    return Parse(bytes, file.stem().string());
}

std::shared_ptr<AudioClip> WavLoader::Parse(std::span<const uint8_t> bytes,
                                            const std::string& name) {
    // The length test comes first because HasId reads up to byte 11 unchecked. The size field at
    // byte 4 is ignored; the real byte count sets the limit.
    if (bytes.size() < 12 || !HasId(bytes, 0, "RIFF") || !HasId(bytes, 8, "WAVE")) {
        return Fail(name, "not a RIFF WAVE file");
    }
    std::optional<Format> format;
    std::optional<std::span<const uint8_t>> data;
    // Each chunk has an 8-byte header, an id and a size; fewer than 8 bytes left over end the
    // walk.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = ReadU32(bytes, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within the file, so the subtraction cannot wrap.
        if (size > bytes.size() - body) {
            return Fail(
                name, fmt::format("chunk '{}' runs past the end of the file",
                                  std::string_view(reinterpret_cast<const char*>(&bytes[at]), 4)));
        }
        if (HasId(bytes, at, "fmt ")) {
            // The fields read below reach up to byte 15 of the chunk.
            if (size < 16) {
                return Fail(name, "the 'fmt ' chunk is too short");
            }
            format =
                Format{ReadU16(bytes, body), ReadU16(bytes, body + 2), ReadU32(bytes, body + 4),
                       ReadU16(bytes, body + 12), ReadU16(bytes, body + 14)};
        } else if (HasId(bytes, at, "data")) {
            // A view into `bytes`, not a copy; a later 'data' chunk replaces an earlier one.
            data = bytes.subspan(body, size);
        }
        // A size of 5 moves on by 6. If the last pad byte is absent, this lands one past the end
        // and the loop stops.
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    if (!format) {
        return Fail(name, "no 'fmt ' chunk");
    }
    if (!data) {
        return Fail(name, "no 'data' chunk");
    }
    if (auto reason = Refuse(*format)) {
        return Fail(name, *reason);
    }
    return std::make_shared<AudioClip>(name, DecodeMono(*data, *format),
                                       static_cast<int>(format->sampleRate));
}

}  // namespace engine
