#pragma once

#include <algorithm>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The arithmetic of SDL's software blitters on 32-bit XRGB pixels (0x00RRGGBB, the top byte
// left alone), shared by everything that draws straight into a software target.
namespace engine::pixels {

// How a colour at some alpha is mixed over what is below, as SDL's software blitters mix it:
// an untinted copy through the per-pixel alpha blitter (weights over 256), a tinted copy, a
// fill or a triangle through the general one (the colour times its alpha over 255 plus what is
// below times the rest), light added as the colour times its alpha.
enum class Formula { PixelAlpha, Modulated, Added };

// The bytes at bits 0-7 and 16-23 of `lanes` each times `by` (at most 255) over 255, truncated:
// (v + v / 256 + 1) / 256 is v / 255 exactly for every product of two bytes.
[[gnu::always_inline]] inline uint32_t ScaleLanes(uint32_t lanes, uint32_t by) {
    const uint32_t v = lanes * by;
    return ((v + ((v >> 8) & 0x00FF00FF) + 0x00010001) >> 8) & 0x00FF00FF;
}

// Red, green and blue of an XRGB pixel each times `by` over 255.
[[gnu::always_inline]] inline uint32_t ScaleColor(uint32_t xrgb, uint32_t by) {
    return ScaleLanes(xrgb & 0x00FF00FF, by) | (ScaleLanes((xrgb >> 8) & 0xFF, by) << 8);
}

[[gnu::always_inline]] inline uint32_t Scale(uint32_t value, uint32_t by) {
    return value * by / 255;
}

// Red, green and blue of two XRGB pixels added, each at most 255; the top byte 0.
[[gnu::always_inline]] inline uint32_t AddSaturated(uint32_t a, uint32_t b) {
#if defined(__SSE2__)
    const __m128i sum = _mm_adds_epu8(_mm_cvtsi32_si128(static_cast<int>(a)),
                                      _mm_cvtsi32_si128(static_cast<int>(b)));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(sum)) & 0x00FFFFFFu;
#else
    uint32_t sum = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        sum |= std::min(255u, ((a >> shift) & 255) + ((b >> shift) & 255)) << shift;
    }
    return sum;
#endif
}

// Red, green and blue of an XRGB pixel each times `by` over 256, truncated.
[[gnu::always_inline]] inline uint32_t WeighColor(uint32_t xrgb, uint32_t by) {
    return (((xrgb & 0x00FF00FF) * by >> 8) & 0x00FF00FF) | ((((xrgb >> 8) & 0xFF) * by) & 0xFF00);
}

// `xrgb` at alpha `a` mixed over `below`.
template <Formula kFormula>
[[gnu::always_inline]] inline uint32_t Mixed(uint32_t below, uint32_t xrgb, uint32_t a) {
    uint32_t mixed = xrgb;
    if constexpr (kFormula == Formula::Added) {
        mixed = AddSaturated(a < 255 ? ScaleColor(xrgb, a) : xrgb, below);
    } else if (a < 255 && kFormula == Formula::Modulated) {
        mixed = ScaleColor(xrgb, a) + ScaleColor(below, 255 - a);
    } else if (a < 255) {
        mixed = WeighColor(xrgb, a) + WeighColor(below, 255 - a);
    }
    return (below & 0xFF000000u) | mixed;
}

// An RGBA pixel (bytes r, g, b, a from the low end) as XRGB.
[[gnu::always_inline]] inline uint32_t ToXrgb(uint32_t rgba) {
    return __builtin_bswap32(rgba) >> 8;
}

// Red, green and blue of an XRGB pixel each times its own byte of `by` (XRGB too) over 255.
[[gnu::always_inline]] inline uint32_t Modulate(uint32_t xrgb, uint32_t by) {
    return (Scale(xrgb >> 16, by >> 16) << 16) | (Scale((xrgb >> 8) & 255, (by >> 8) & 255) << 8) |
           Scale(xrgb & 255, by & 255);
}

// One pixel: an RGBA texel modulated by an RGBA colour (each channel times the other over
// 255), mixed over `below` by the general or the added formula.
template <Formula kFormula>
[[gnu::always_inline]] inline uint32_t Shade(uint32_t below, uint32_t texel, uint32_t color) {
    uint32_t xrgb = ToXrgb(texel);
    if (color != 0xFFFFFFFFu) {
        xrgb = Modulate(xrgb, ToXrgb(color));
    }
    const uint32_t a = Scale(texel >> 24, color >> 24);
    if (a == 0) {
        return below;
    }
    return Mixed<kFormula>(below, xrgb, a);
}

#if defined(__SSE2__)
// Each 16-bit lane (a product of two bytes) over 255, truncated, as ScaleLanes.
[[gnu::always_inline]] inline __m128i Over255(__m128i v) {
    const __m128i rounded =
        _mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8));
    return _mm_srli_epi16(rounded, 8);
}

// Two pixels in 16-bit lanes from r, g, b, a to b, g, r, a, the order the target holds them in.
[[gnu::always_inline]] inline __m128i TargetOrder(__m128i rgba) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(rgba, 0xC6), 0xC6);
}

// The colours (b, g, r, a) of two pixels in 16-bit lanes times their own alpha, and what is
// left of the alpha for what is below.
struct Premultiplied {
    [[gnu::always_inline]] explicit Premultiplied(__m128i color) {
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(color, 0xFF), 0xFF);
        share = Over255(_mm_mullo_epi16(color, alpha));
        rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    }
    __m128i share;
    __m128i rest;
};

// Two pixels' worth of Mixed in 16-bit lanes: `color` over what is below (b, g, r, x).
template <Formula kFormula>
[[gnu::always_inline]] inline __m128i MixTwo(__m128i below, const Premultiplied& color) {
    if constexpr (kFormula == Formula::Added) {
        return _mm_add_epi16(color.share, below);
    } else {
        return _mm_add_epi16(color.share, Over255(_mm_mullo_epi16(below, color.rest)));
    }
}

// Four pixels of Shade at once, texels and colours four to a register (as r, g, b, a). White
// colours leave the texels as they are; four pixels that all come out clear leave what is below,
// and four that all come out opaque (mixed over what is below) take their colour: the pixels the
// whole mix gives, for less of its work.
template <Formula kFormula>
[[gnu::always_inline]] inline void ShadeFour(uint32_t* out, __m128i texels, __m128i colors) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i texelAlpha = _mm_and_si128(texels, alphaBytes);
    const __m128i colorAlpha = _mm_and_si128(colors, alphaBytes);
    const __m128i clear =
        _mm_or_si128(_mm_cmpeq_epi32(texelAlpha, zero), _mm_cmpeq_epi32(colorAlpha, zero));
    if (_mm_movemask_epi8(clear) == 0xFFFF) {
        return;
    }
    const bool white = _mm_movemask_epi8(_mm_cmpeq_epi32(colors, _mm_set1_epi32(-1))) == 0xFFFF;
    const auto modulated = [&](__m128i texels16, __m128i colors16) {
        return TargetOrder(white ? texels16 : Over255(_mm_mullo_epi16(texels16, colors16)));
    };
    __m128i low = modulated(_mm_unpacklo_epi8(texels, zero), _mm_unpacklo_epi8(colors, zero));
    __m128i high = modulated(_mm_unpackhi_epi8(texels, zero), _mm_unpackhi_epi8(colors, zero));
    const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    const __m128i opaque = _mm_cmpeq_epi32(_mm_and_si128(texelAlpha, colorAlpha), alphaBytes);
    if (kFormula == Formula::Added || _mm_movemask_epi8(opaque) != 0xFFFF) {
        low = MixTwo<kFormula>(_mm_unpacklo_epi8(below, zero), Premultiplied(low));
        high = MixTwo<kFormula>(_mm_unpackhi_epi8(below, zero), Premultiplied(high));
    }
    // Packing saturates what light added past 255; the top byte stays what was below.
    const __m128i mixed = _mm_packus_epi16(low, high);
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(out),
        _mm_or_si128(_mm_andnot_si128(alphaBytes, mixed), _mm_and_si128(alphaBytes, below)));
}

// Each 16-bit lane times `by` over 256, truncated, as WeighColor.
[[gnu::always_inline]] inline __m128i Over256(__m128i v, __m128i by) {
    return _mm_srli_epi16(_mm_mullo_epi16(v, by), 8);
}

// Four RGBA texels mixed over what is below at their own alpha by the per-pixel alpha formula,
// as Mixed<PixelAlpha> mixes them one at a time: a clear texel leaves what is below, an opaque
// one takes its colour.
[[gnu::always_inline]] inline void AlphaFour(uint32_t* out, __m128i texels) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i texelAlpha = _mm_and_si128(texels, alphaBytes);
    const __m128i clear = _mm_cmpeq_epi32(texelAlpha, zero);
    if (_mm_movemask_epi8(clear) == 0xFFFF) {
        return;
    }
    const __m128i low = TargetOrder(_mm_unpacklo_epi8(texels, zero));
    const __m128i high = TargetOrder(_mm_unpackhi_epi8(texels, zero));
    const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    __m128i mixed = _mm_packus_epi16(low, high);
    const __m128i opaque = _mm_cmpeq_epi32(texelAlpha, alphaBytes);
    if (_mm_movemask_epi8(opaque) != 0xFFFF) {
        const auto weighed = [&](__m128i color, __m128i under) {
            const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(color, 0xFF), 0xFF);
            const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
            return _mm_add_epi16(Over256(color, alpha), Over256(under, rest));
        };
        const __m128i blended = _mm_packus_epi16(weighed(low, _mm_unpacklo_epi8(below, zero)),
                                                 weighed(high, _mm_unpackhi_epi8(below, zero)));
        mixed = _mm_or_si128(_mm_and_si128(opaque, mixed), _mm_andnot_si128(opaque, blended));
        mixed = _mm_or_si128(_mm_and_si128(clear, below), _mm_andnot_si128(clear, mixed));
    }
    // The top byte stays what was below.
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(out),
        _mm_or_si128(_mm_andnot_si128(alphaBytes, mixed), _mm_and_si128(alphaBytes, below)));
}
#endif

// `count` pixels of one RGBA colour mixed over what is below, as Shade mixes a white texel of
// that colour: at full alpha (not added) only the colour bytes are set, four at a time.
template <Formula kFormula>
inline void ShadeRow(uint32_t* out, int count, uint32_t rgba) {
    int done = 0;
#if defined(__SSE2__)
    const __m128i colors = _mm_set1_epi32(static_cast<int>(rgba));
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    if (kFormula != Formula::Added && (rgba >> 24) == 255) {
        const __m128i xrgb = _mm_set1_epi32(static_cast<int>(ToXrgb(rgba)));
        for (; done + 4 <= count; done += 4) {
            auto* at = reinterpret_cast<__m128i*>(out + done);
            _mm_storeu_si128(at,
                             _mm_or_si128(xrgb, _mm_and_si128(alphaBytes, _mm_loadu_si128(at))));
        }
    }
    // Otherwise every pixel takes the same share of the colour (a white texel leaves it as it
    // is), worked out once.
    const __m128i zero = _mm_setzero_si128();
    const Premultiplied color(TargetOrder(_mm_unpacklo_epi8(colors, zero)));
    for (; done + 4 <= count; done += 4) {
        auto* at = reinterpret_cast<__m128i*>(out + done);
        const __m128i below = _mm_loadu_si128(at);
        const __m128i mixed =
            _mm_packus_epi16(MixTwo<kFormula>(_mm_unpacklo_epi8(below, zero), color),
                             MixTwo<kFormula>(_mm_unpackhi_epi8(below, zero), color));
        _mm_storeu_si128(at, _mm_or_si128(_mm_andnot_si128(alphaBytes, mixed),
                                          _mm_and_si128(alphaBytes, below)));
    }
#endif
    for (; done < count; ++done) {
        out[done] = Shade<kFormula>(out[done], 0xFFFFFFFFu, rgba);
    }
}

}  // namespace engine::pixels
