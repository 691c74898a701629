#pragma once

// The OpenAL extension names the game uses, for emscripten's OpenAL, which ships no alext.h.
// It offers none of these extensions: asking for them at run time finds them missing.

#include <AL/alc.h>

#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_SHORT_SOFT 0x1402
#define ALC_STEREO_SOFT 0x1501

typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
