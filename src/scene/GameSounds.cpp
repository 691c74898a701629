// Every sound of the game, synthesised on first play from short recipes: bright square blips
// for the interface, rising arpeggios for good news, low buzzes and noise for bad news.
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "scene/ResourcePaths.h"
#include "scene/SceneParts.h"

#include <initializer_list>
#include <string>

namespace scene {

namespace {

using engine::SoundRecipe;
using Wave = SoundRecipe::Wave;

// Note frequencies of the arpeggios.
constexpr float kC5 = 523.25f;
constexpr float kE5 = 659.25f;
constexpr float kG5 = 783.99f;
constexpr float kB5 = 987.77f;
constexpr float kC6 = 1046.5f;
constexpr float kE6 = 1318.5f;
constexpr float kG6 = 1568.f;

SoundRecipe::Segment Tone(Wave wave, float fromHz, float toHz, float seconds, float volume) {
    return {.wave = wave, .startHz = fromHz, .endHz = toHz, .duration = seconds, .volume = volume};
}

SoundRecipe::Segment Rest(float seconds) {
    return Tone(Wave::Sine, 440.f, 440.f, seconds, 0.f);
}

// Notes one after another, each `seconds` long, the last one held three times as long.
SoundRecipe Arpeggio(Wave wave, std::initializer_list<float> notes, float seconds, float volume) {
    SoundRecipe recipe;
    size_t index = 0;
    for (float hz : notes) {
        const bool last = ++index == notes.size();
        recipe.Add(Tone(wave, hz, hz, last ? seconds * 3.f : seconds, volume));
    }
    return recipe;
}

// A crowd clapping: bursts of noise of uneven strength.
SoundRecipe Applause() {
    SoundRecipe recipe;
    constexpr float kClaps[] = {0.35f, 0.5f,  0.3f,  0.55f, 0.45f, 0.6f, 0.4f,
                                0.5f,  0.35f, 0.45f, 0.3f,  0.25f, 0.2f, 0.15f};
    for (float volume : kClaps) {
        SoundRecipe::Segment clap = Tone(Wave::Noise, 1.f, 1.f, 0.07f, volume);
        clap.decay = 0.05f;
        recipe.Add(clap);
    }
    return recipe;
}

void Register(engine::Host& host, const std::string& path, const SoundRecipe& recipe) {
    host.resources().Add<engine::AudioClip>(path, recipe.Deferred(path));
}

}  // namespace

void RegisterSounds(engine::Host& host) {
    Register(host, sounds::kButton, {Tone(Wave::Square, 880.f, 1180.f, 0.05f, 0.22f)});
    Register(host, sounds::kConfirm, Arpeggio(Wave::Triangle, {kC5, kG5}, 0.07f, 0.45f));
    Register(host, sounds::kError,
             {Tone(Wave::Square, 220.f, 180.f, 0.12f, 0.3f), Rest(0.04f),
              Tone(Wave::Square, 180.f, 150.f, 0.16f, 0.3f)});
    Register(host, sounds::kWrong, {Tone(Wave::Saw, 200.f, 120.f, 0.25f, 0.35f)});
    Register(host, sounds::kDie,
             {Tone(Wave::Noise, 1.f, 1.f, 0.08f, 0.5f), Tone(Wave::Saw, 420.f, 70.f, 0.32f, 0.4f)});
    Register(host, sounds::kScore, Arpeggio(Wave::Triangle, {kC5, kE5, kG5, kC6}, 0.06f, 0.45f));
    Register(host, sounds::kReward, Arpeggio(Wave::Sine, {kE5, kG5, kC6, kE6}, 0.07f, 0.5f));
    Register(host, sounds::kSuccess,
             Arpeggio(Wave::Square, {kG5, kB5, kC6, kE6, kG6}, 0.08f, 0.2f));
    Register(
        host, sounds::kCoin,
        {Tone(Wave::Square, kB5, kB5, 0.05f, 0.2f), Tone(Wave::Square, kE6, kE6, 0.14f, 0.2f)});
    Register(host, sounds::kCoinGain, {Tone(Wave::Sine, 400.f, 1300.f, 0.55f, 0.35f)});
    Register(host, sounds::kCoinFull, Arpeggio(Wave::Triangle, {kC6, kG6}, 0.06f, 0.45f));
    Register(
        host, sounds::kUnlock,
        {Tone(Wave::Sine, 300.f, 900.f, 0.22f, 0.4f), Tone(Wave::Triangle, kC6, kC6, 0.08f, 0.4f),
         Tone(Wave::Triangle, kE6, kE6, 0.08f, 0.4f), Tone(Wave::Triangle, kG6, kG6, 0.3f, 0.4f)});
    Register(host, sounds::kJump, {Tone(Wave::Square, 300.f, 820.f, 0.12f, 0.25f)});
    Register(host, sounds::kHeartbeat,
             {Tone(Wave::Sine, 90.f, 50.f, 0.11f, 0.7f), Rest(0.08f),
              Tone(Wave::Sine, 80.f, 45.f, 0.14f, 0.55f)});
    Register(host, sounds::kApplause, Applause());
    // The shops: a whoosh for things flying in, a thud for the falling gift, a rising charge,
    // a pop for the burst, a tick for the roulette's highlight and a spacey win chord.
    Register(host, sounds::kSwoosh, {Tone(Wave::Noise, 1.f, 1.f, 0.25f, 0.25f)});
    Register(host, sounds::kFall, {Tone(Wave::Sine, 500.f, 90.f, 0.3f, 0.45f)});
    Register(host, sounds::kThrow, {Tone(Wave::Triangle, 260.f, 640.f, 0.18f, 0.35f)});
    Register(host, sounds::kCharge, {Tone(Wave::Saw, 110.f, 880.f, 2.f, 0.18f)});
    Register(
        host, sounds::kPop,
        {Tone(Wave::Noise, 1.f, 1.f, 0.12f, 0.5f), Tone(Wave::Sine, 900.f, 300.f, 0.1f, 0.4f)});
    Register(host, sounds::kIterate, {Tone(Wave::Square, 1400.f, 1400.f, 0.03f, 0.15f)});
    Register(host, sounds::kWinSpacey,
             Arpeggio(Wave::Sine, {kC5, kG5, kC6, kE6, kG6, kC6 * 2.f}, 0.09f, 0.35f));
}

std::shared_ptr<engine::AudioClip> SoundAt(engine::Host& host, const char* path) {
    return host.resources().Get<engine::AudioClip>(path);
}

}  // namespace scene
