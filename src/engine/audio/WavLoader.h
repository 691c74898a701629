#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace engine {

class AudioClip;

// Reads RIFF WAVE files of 8- or 16-bit PCM, mono or stereo (stereo is mixed down to mono).
// Anything else gets an error line and no clip.
class WavLoader {
public:
    // The clip in `file`, named after the file's stem.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
    // The clip in a WAV file held in memory; `name` names the clip and the error lines.
    static std::shared_ptr<AudioClip> Parse(std::span<const uint8_t> bytes,
                                            const std::string& name);
};

}  // namespace engine
