/*
 * Builds WAV files byte by byte in memory and checks what the loader makes of them. The Put
 * helpers append little-endian fields, the chunk helpers use those, and Riff wraps the chunks into
 * a file, so a test can vary one field or leave out a chunk. Good files must give the exact
 * samples, while malformed ones must give no clip and a log line with the reason.
 */
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavLoader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first; bits above the sixteenth are dropped.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}

void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}

// Reads exactly four characters and writes no terminator, which is why "fmt " needs its trailing
// space.
void PutId(Bytes& b, const char* id) {
    // Byte by byte: a range insert into an empty vector trips a false overflow warning of
    // GCC 12 at -O2.
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<uint8_t>(id[i]));
    }
}

// The defaults describe a file that loads, so a test names only the field it changes.
struct WavFormat {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
};

Bytes FmtChunk(const WavFormat& f) {
    Bytes b;
    PutId(b, "fmt ");
    // The size of the fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    Put32(b, 16);
    Put16(b, f.tag);
    Put16(b, f.channels);
    Put32(b, f.rate);
    // Bytes per second, then bytes per frame: with the defaults 8000 * 1 * 16 / 8 = 16000, and 2.
    Put32(b, f.rate * f.channels * f.bits / 8);
    Put16(b, f.channels * f.bits / 8);
    Put16(b, f.bits);
    return b;
}

// The declared size is separate from the payload so that a test can announce more bytes than it
// supplies.
Bytes DataChunk(const Bytes& payload, uint32_t declaredSize) {
    Bytes b;
    PutId(b, "data");
    Put32(b, declaredSize);
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes body;
    PutId(body, "WAVE");
    for (const Bytes& c : chunks) {
        body.insert(body.end(), c.begin(), c.end());
    }
    Bytes b;
    PutId(b, "RIFF");
    // The size counts "WAVE" and the chunks but not the eight bytes of "RIFF" and the size itself.
    // Two 16-bit mono samples give 4 + 24 + 12 = 40 in a file of 48 bytes.
    Put32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

Bytes Wav(const WavFormat& f, const Bytes& payload) {
    return Riff({FmtChunk(f), DataChunk(payload, static_cast<uint32_t>(payload.size()))});
}

class AudioWavTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InitLogging();
        engine::LogCapture::Instance().Clear();
    }
};

TEST_F(AudioWavTest, ReadsSixteenBitMono) {
    // samples 1000, -2 and 32767, little endian; an odd "LIST" chunk (padded) sits before data
    Bytes list;
    PutId(list, "LIST");
    // The chunk declares 3 bytes but takes up 4. A reader that skipped only 3 would look for the
    // next id one byte too early.
    Put32(list, 3);
    list.insert(list.end(), {'a', 'b', 'c', 0});
    const Bytes payload{0xe8, 0x03, 0xfe, 0xff, 0xff, 0x7f};
    const auto clip = engine::WavLoader::Parse(
        Riff({FmtChunk({.rate = 22050}), list, DataChunk(payload, 6)}), "Beep");

    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Beep");
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->samples(), (std::vector<int16_t>{1000, -2, 32767}));
}

TEST_F(AudioWavTest, MixesEightBitStereoDownToSignedMono) {
    // 8-bit samples are unsigned around 128: frames (255, 255) and (0, 128)
    const auto clip = engine::WavLoader::Parse(
        Wav({.channels = 2, .bits = 8}, Bytes{255, 255, 0, 128}), "Stereo");

    ASSERT_NE(clip, nullptr);
    // Each channel is centred, the two are averaged and the result is scaled by 256: (127 + 127) /
    // 2 = 127 and (-128 + 0) / 2 = -64.
    EXPECT_EQ(clip->samples(), (std::vector<int16_t>{127 * 256, -64 * 256}));
    // Four bytes are two stereo frames, and the duration counts frames.
    EXPECT_DOUBLE_EQ(clip->duration(), 2.0 / 8000.0);
}

// The label also becomes the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct MalformedCase {
    const char* label;
    Bytes bytes;
    const char* reason;
    friend void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.label; }
};

class AudioWavMalformedTest : public AudioWavTest,
                              public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(AudioWavMalformedTest, GivesAnErrorLineAndNoClip) {
    const auto clip = engine::WavLoader::Parse(GetParam().bytes, "Broken");

    EXPECT_EQ(clip, nullptr);
    EXPECT_TRUE(engine::LogCapture::Instance().Contains(
        std::string("Audio: cannot load 'Broken': ") + GetParam().reason))
        << ::testing::PrintToString(engine::LogCapture::Instance().Peek());
}

const Bytes kTwoSamples{1, 0, 2, 0};

// Apart from the first two, each case breaks one thing in an otherwise well-formed file. The text
// is twelve bytes, as long as a RIFF header, so it has to fail on its ids and not on its length.
INSTANTIATE_TEST_SUITE_P(
    Files, AudioWavMalformedTest,
    ::testing::Values(
        MalformedCase{"empty", {}, "not a RIFF WAVE file"},
        MalformedCase{"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'},
                      "not a RIFF WAVE file"},
        MalformedCase{"truncated", Riff({FmtChunk({}), DataChunk(kTwoSamples, 400)}),
                      "chunk 'data' runs past the end of the file"},
        MalformedCase{"no_data", Riff({FmtChunk({})}), "no 'data' chunk"},
        MalformedCase{"no_format", Riff({DataChunk(kTwoSamples, 4)}), "no 'fmt ' chunk"},
        MalformedCase{"float", Wav({.tag = 3, .bits = 32}, kTwoSamples),
                      "format tag 3 is not plain PCM"},
        MalformedCase{"24_bit", Wav({.bits = 24}, Bytes{1, 2, 3}), "24-bit samples (8 or 16 only)"},
        MalformedCase{"six_channels", Wav({.channels = 6}, kTwoSamples),
                      "6 channels (mono or stereo only)"},
        MalformedCase{"zero_rate", Wav({.rate = 0}, kTwoSamples),
                      "an unusable sample rate of 0 Hz"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioWavTest, LoadsFromAFileNamedAfterItsStem) {
    const std::string path = ::testing::TempDir() + "AudioWavTest_Tick.wav";
    const Bytes bytes = Wav({}, kTwoSamples);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Load opens the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));

    const auto clip = engine::WavLoader::Load(path);

    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "AudioWavTest_Tick");
    EXPECT_EQ(clip->samples(), (std::vector<int16_t>{1, 2}));
    EXPECT_EQ(engine::WavLoader::Load(path + ".missing"), nullptr);
    EXPECT_TRUE(engine::LogCapture::Instance().Contains("the file cannot be opened"));
}

}  // namespace
