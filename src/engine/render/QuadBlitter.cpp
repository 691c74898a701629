#include "engine/render/QuadBlitter.h"

#include "engine/render/PixelMix.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// Where destination pixel i samples along one axis, in SDL's scaler's fixed point (16 bits of
// fraction, destination pixel centres on source pixel centres, 7-bit weights), so a stretched
// picture comes out as SDL's own.
class Axis {
public:
    struct Tap {
        int first = 0;
        int second = 0;
        // Weight of `second`, out of 128.
        uint32_t weight = 0;
    };

    // The start is half a step less half a source pixel, which lines up pixel centres. Stretching
    // 2 pixels over 4 gives a step of 32768 (0.5) and a start of -16384 (-0.25). `destination`
    // must not be zero.
    Axis(int source, int destination)
        : m_source(source), m_step((static_cast<int64_t>(source) << 16) / destination) {
        m_start = ((m_step * 32768 + 32768) >> 16) - 32768;
    }

    // With 2 pixels over 4, the positions -0.25, 0.25, 0.75 and 1.25 give pixel 0 alone, pixels 0
    // and 1 with weights 32 and 96, then pixel 1 alone.
    Tap At(int i) const {
        const int64_t position = m_start + m_step * i;
        if (position < 0) {
            return {0, 0, 0};
        }
        const int index = static_cast<int>(position >> 16);
        // From the last source pixel on there is no right neighbour, so both taps name that pixel.
        // A source one pixel wide lands here for any position that is not negative.
        if (index > m_source - 2) {
            return {m_source - 1, m_source - 1, 0};
        }
        // Dropping 9 of the 16 fraction bits leaves the 7-bit weight, 0 to 127.
        return {index, index + 1, static_cast<uint32_t>((position >> 9) & 127)};
    }

private:
    int m_source = 0;
    int64_t m_step = 0;
    int64_t m_start = 0;
};

// Destination pixel `i` of a copy shown from `shown` (`count` pixels) counted along the axis
// from the copy's own start `dst`, `size` long, backwards when `flip`.
int Along(int i, int shown, int dst, int size, bool flip) {
    return flip ? dst + size - 1 - (shown + i) : shown + i - dst;
}

// The longest run of the `count` destination pixels from `shown` whose source pixels (both
// taps, counted from `src`) lie in the `opaqueCount` from `opaqueFirst`: {first, count}.
std::pair<int, int> OpaqueRun(const Axis& axis, int shown, int count, int dst, int size, bool flip,
                              int src, int opaqueFirst, int opaqueCount) {
    std::pair<int, int> best{shown, 0};
    int runStart = 0;
    int run = 0;
    for (int i = 0; i < count; ++i) {
        const Axis::Tap tap = axis.At(Along(i, shown, dst, size, flip));
        const auto inside = [&](int texel) {
            return texel >= opaqueFirst && texel < opaqueFirst + opaqueCount;
        };
        if (inside(src + tap.first) && inside(src + tap.second)) {
            runStart = run == 0 ? i : runStart;
            ++run;
            if (run > best.second) {
                best = {shown + runStart, run};
            }
        } else {
            run = 0;
        }
    }
    return best;
}

// Copying the bytes avoids any demand on the pointer's alignment. The callers rely on alpha
// landing in the top byte, as it does on a little-endian machine.
uint32_t Load(const uint8_t* at) {
    uint32_t pixel = 0;
    std::memcpy(&pixel, at, sizeof pixel);
    return pixel;
}

// Bilinear sampling in SDL's fixed point: a pixel above and one below are mixed by `down`/128
// with each byte in a 16-bit lane (not yet rounded), two such mixes by `across`/128, then
// rounded once, as SDL's SSE scaler rounds them.
#if defined(__SSE2__)
__m128i Widen(uint32_t first, uint32_t second) {
    const __m128i both = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(first)),
                                            _mm_cvtsi32_si128(static_cast<int>(second)));
    return _mm_unpacklo_epi8(both, _mm_setzero_si128());
}

// The weights add up to 128, so a lane reaches at most 255 * 128 = 32640. That still fits a signed
// 16-bit lane, which the multiply in MixAcross needs.
__m128i MixDown(__m128i above, __m128i below, uint32_t down) {
    return _mm_add_epi16(_mm_mullo_epi16(above, _mm_set1_epi16(static_cast<short>(128 - down))),
                         _mm_mullo_epi16(below, _mm_set1_epi16(static_cast<short>(down))));
}

// `mixes` holds the left vertical mix in its low half and the right one in its high half.
uint32_t MixAcross(__m128i mixes, uint32_t across) {
    // Pairs each left lane with its right one, so that a single multiply-add yields left * (128 -
    // across) + right * across for all four channels.
    const __m128i pairs = _mm_unpacklo_epi16(mixes, _mm_srli_si128(mixes, 8));
    const __m128i weights = _mm_set1_epi32(static_cast<int>((across << 16) | (128 - across)));
    // Both mixes scaled by 128, so shifting by 14 takes out 128 * 128 at once. The largest sum,
    // 32640 * 128, comes back as 255, and the packing below has nothing to clamp.
    const __m128i sums = _mm_srli_epi32(_mm_madd_epi16(pairs, weights), 14);
    const __m128i words = _mm_packs_epi32(sums, sums);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
}

// Returns four 16-bit lanes still scaled by 128, with alpha in the top one, where Clear looks for
// it.
uint64_t Vertical(uint32_t above, uint32_t below, uint32_t down) {
    return static_cast<uint64_t>(
        _mm_cvtsi128_si64(MixDown(Widen(above, 0), Widen(below, 0), down)));
}

uint32_t Horizontal(uint64_t left, uint64_t right, uint32_t across) {
    return MixAcross(_mm_set_epi64x(static_cast<int64_t>(right), static_cast<int64_t>(left)),
                     across);
}

// `p` `q` above, `r` `s` below.
uint32_t Bilinear(uint32_t p, uint32_t q, uint32_t r, uint32_t s, uint32_t across, uint32_t down) {
    return MixAcross(MixDown(Widen(p, q), Widen(r, s), down), across);
}
#else
// The four bytes of a pixel in 16-bit lanes.
uint64_t Spread(uint32_t pixel) {
    uint64_t lanes = pixel;
    // Moves the bytes apart in two steps: 0x44332211 becomes 0x0000443300002211, then
    // 0x0044003300220011.
    lanes = (lanes | (lanes << 16)) & 0x0000FFFF0000FFFFull;
    return (lanes | (lanes << 8)) & 0x00FF00FF00FF00FFull;
}

uint64_t Vertical(uint32_t above, uint32_t below, uint32_t down) {
    return Spread(above) * (128 - down) + Spread(below) * down;
}

uint32_t Horizontal(uint64_t left, uint64_t right, uint32_t across) {
    constexpr uint64_t kEvens = 0x0000FFFF0000FFFFull;
    const uint64_t keep = 128 - across;
    // Even and odd lanes are mixed apart to give each sum 32 bits of room; it needs 22. The shift
    // also pushes low bits of the upper sum into the top of the lower half, which the 0xFF masks
    // below remove.
    const uint64_t evens = ((left & kEvens) * keep + (right & kEvens) * across) >> 14;
    const uint64_t odds =
        (((left >> 16) & kEvens) * keep + ((right >> 16) & kEvens) * across) >> 14;
    return static_cast<uint32_t>((evens & 0xFF) | ((odds & 0xFF) << 8) |
                                 (((evens >> 32) & 0xFF) << 16) | (((odds >> 32) & 0xFF) << 24));
}

uint32_t Bilinear(uint32_t p, uint32_t q, uint32_t r, uint32_t s, uint32_t across, uint32_t down) {
    return Horizontal(Vertical(p, r, down), Vertical(q, s, down), across);
}
#endif

// No alpha in either pixel of a vertical mix.
bool Clear(uint64_t vertical) {
    return (vertical >> 48) == 0;
}

using pixels::Formula;
using pixels::Mixed;

// A row of `columns`, each pixel its `sample` modulated by `tint` and mixed by the general or
// the added formula, four at a time.
template <Formula kFormula, class Columns, class Sample>
void ShadeColumns(const Columns& columns, uint32_t* out, QuadBlitter::Tint tint, Sample sample) {
    const uint32_t color = uint32_t{tint.r} | (uint32_t{tint.g} << 8) | (uint32_t{tint.b} << 16) |
                           (uint32_t{tint.a} << 24);
    const size_t count = columns.size();
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i colors = _mm_set1_epi32(static_cast<int>(color));
    for (; i + 4 <= count; i += 4) {
        const uint32_t t0 = sample(columns[i]);
        const uint32_t t1 = sample(columns[i + 1]);
        const uint32_t t2 = sample(columns[i + 2]);
        const uint32_t t3 = sample(columns[i + 3]);
        pixels::ShadeFour<kFormula>(out + i,
                                    _mm_setr_epi32(static_cast<int>(t0), static_cast<int>(t1),
                                                   static_cast<int>(t2), static_cast<int>(t3)),
                                    colors);
    }
#endif
    for (; i < count; ++i) {
        out[i] = pixels::Shade<kFormula>(out[i], sample(columns[i]), color);
    }
}

// An RGBA texel over `below` by the per-pixel alpha formula (clear: what is below).
uint32_t AlphaMixed(uint32_t below, uint32_t rgba) {
    const uint32_t a = rgba >> 24;
    return a == 0 ? below : Mixed<Formula::PixelAlpha>(below, pixels::ToXrgb(rgba), a);
}

// A row of `columns`, each pixel its `sample` mixed by the per-pixel alpha formula (untinted,
// at full alpha), four at a time.
template <class Columns, class Sample>
void AlphaColumns(const Columns& columns, uint32_t* out, Sample sample) {
    const size_t count = columns.size();
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4) {
        const uint32_t t0 = sample(columns[i]);
        const uint32_t t1 = sample(columns[i + 1]);
        const uint32_t t2 = sample(columns[i + 2]);
        const uint32_t t3 = sample(columns[i + 3]);
        pixels::AlphaFour(out + i, _mm_setr_epi32(static_cast<int>(t0), static_cast<int>(t1),
                                                  static_cast<int>(t2), static_cast<int>(t3)));
    }
#endif
    for (; i < count; ++i) {
        out[i] = AlphaMixed(out[i], sample(columns[i]));
    }
}

// A row of `count` pixels copied as they are from `rgba` (not mirrored), modulated by `tint`
// and mixed as ShadeColumns or AlphaColumns mix them, the texels read four at a time.
template <Formula kFormula>
void ShadeUnscaled(const uint8_t* rgba, uint32_t* out, size_t count, QuadBlitter::Tint tint) {
    const uint32_t color = uint32_t{tint.r} | (uint32_t{tint.g} << 8) | (uint32_t{tint.b} << 16) |
                           (uint32_t{tint.a} << 24);
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i colors = _mm_set1_epi32(static_cast<int>(color));
    for (; i + 4 <= count; i += 4) {
        const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + 4 * i));
        if constexpr (kFormula == Formula::PixelAlpha) {
            pixels::AlphaFour(out + i, texels);
        } else {
            pixels::ShadeFour<kFormula>(out + i, texels, colors);
        }
    }
#endif
    for (; i < count; ++i) {
        if constexpr (kFormula == Formula::PixelAlpha) {
            out[i] = AlphaMixed(out[i], Load(rgba + 4 * i));
        } else {
            out[i] = pixels::Shade<kFormula>(out[i], Load(rgba + 4 * i), color);
        }
    }
}

}  // namespace

QuadBlitter::Rect QuadBlitter::Rect::Intersect(const Rect& other) const {
    const int left = std::max(x, other.x);
    const int top = std::max(y, other.y);
    const int right = std::min(x + w, other.x + other.w);
    const int bottom = std::min(y + h, other.y + other.h);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

QuadBlitter::Rect QuadBlitter::Visible(Rect clip, Rect dst) const {
    return dst.Intersect(clip).Intersect({0, 0, m_pixels.width, m_pixels.height});
}

void QuadBlitter::Fill(Rect clip, Rect dst, Tint tint) const {
    const Rect shown = Visible(clip, dst);
    if (!m_pixels.data || shown.w == 0 || shown.h == 0 || tint.a == 0) {
        return;
    }
    const uint32_t rgba = uint32_t{tint.r} | (uint32_t{tint.g} << 8) | (uint32_t{tint.b} << 16) |
                          (uint32_t{tint.a} << 24);
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        uint32_t* out = m_pixels.data + static_cast<std::ptrdiff_t>(y) * m_pixels.pitch + shown.x;
        pixels::ShadeRow<Formula::Modulated>(out, shown.w, rgba);
    }
}

void QuadBlitter::Copy(Rect clip, const Picture& picture, Rect src, Rect dst, bool flipX,
                       bool flipY, Tint tint, Mix mix) {
    src = src.Intersect({0, 0, picture.width, picture.height});
    const Rect shown = Visible(clip, dst);
    if (!m_pixels.data || !picture.rgba || src.w == 0 || src.h == 0 || shown.w == 0 ||
        shown.h == 0 || tint.a == 0) {
        return;
    }
    const Axis across(src.w, dst.w);
    m_columns.resize(static_cast<size_t>(shown.w));
    for (int x = 0; x < shown.w; ++x) {
        const Axis::Tap tap = across.At(Along(x, shown.x, dst.x, dst.w, flipX));
        m_columns[static_cast<size_t>(x)] = {static_cast<uint32_t>(4 * tap.first),
                                             static_cast<uint32_t>(4 * tap.second), tap.weight};
    }
    const Axis down(src.h, dst.h);
    const bool tinted = (tint.r & tint.g & tint.b) != 255;
    const Formula formula = mix == Mix::Add           ? Formula::Added
                            : tinted || tint.a != 255 ? Formula::Modulated
                                                      : Formula::PixelAlpha;
    // An unscaled copy takes each pixel as it is; one widened across mixes each source column
    // vertically once a row.
    const Sampling sampling = src.w == dst.w && src.h == dst.h ? Sampling::Direct
                              : dst.w > src.w                  ? Sampling::Widened
                                                               : Sampling::Bilinear;
    if (sampling == Sampling::Widened) {
        m_vertical.resize(static_cast<size_t>(src.w));
    }
    const RowDrawer drawRow = ChooseRow(sampling, formula);
    const uint8_t* origin =
        picture.rgba + static_cast<std::ptrdiff_t>(src.y) * picture.pitch + 4 * src.x;
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        const Axis::Tap tapY = down.At(Along(y, 0, dst.y, dst.h, flipY));
        const Row row{origin + static_cast<std::ptrdiff_t>(tapY.first) * picture.pitch,
                      origin + static_cast<std::ptrdiff_t>(tapY.second) * picture.pitch,
                      tapY.weight};
        uint32_t* out = m_pixels.data + static_cast<std::ptrdiff_t>(y) * m_pixels.pitch + shown.x;
        (this->*drawRow)(row, out, tint);
    }
}

QuadBlitter::Rect QuadBlitter::Hides(Rect clip, const Picture& picture, Rect src, Rect dst,
                                     bool flipX, bool flipY, Tint tint, Mix mix,
                                     Rect opaque) const {
    src = src.Intersect({0, 0, picture.width, picture.height});
    const Rect shown = Visible(clip, dst);
    if (!picture.rgba || src.w == 0 || src.h == 0 || shown.w == 0 || shown.h == 0 ||
        tint.a != 255 || mix != Mix::Blend || opaque.w == 0 || opaque.h == 0) {
        return {};
    }
    const auto [x, w] = OpaqueRun(Axis(src.w, dst.w), shown.x, shown.w, dst.x, dst.w, flipX, src.x,
                                  opaque.x, opaque.w);
    const auto [y, h] = OpaqueRun(Axis(src.h, dst.h), shown.y, shown.h, dst.y, dst.h, flipY, src.y,
                                  opaque.y, opaque.h);
    return w == 0 || h == 0 ? Rect{} : Rect{x, y, w, h};
}

QuadBlitter::RowDrawer QuadBlitter::ChooseRow(Sampling sampling, Formula formula) {
    // Rows follow the declaration order of Sampling and columns that of Formula; reordering either
    // enum without this table would pick the wrong routine.
    static constexpr RowDrawer kDrawers[3][3] = {
        {&QuadBlitter::DrawRow<Sampling::Direct, Formula::PixelAlpha>,
         &QuadBlitter::DrawRow<Sampling::Direct, Formula::Modulated>,
         &QuadBlitter::DrawRow<Sampling::Direct, Formula::Added>},
        {&QuadBlitter::DrawRow<Sampling::Bilinear, Formula::PixelAlpha>,
         &QuadBlitter::DrawRow<Sampling::Bilinear, Formula::Modulated>,
         &QuadBlitter::DrawRow<Sampling::Bilinear, Formula::Added>},
        {&QuadBlitter::DrawRow<Sampling::Widened, Formula::PixelAlpha>,
         &QuadBlitter::DrawRow<Sampling::Widened, Formula::Modulated>,
         &QuadBlitter::DrawRow<Sampling::Widened, Formula::Added>}};
    return kDrawers[static_cast<int>(sampling)][static_cast<int>(formula)];
}

template <QuadBlitter::Sampling kSampling, QuadBlitter::Formula kFormula>
void QuadBlitter::DrawRow(const Row& row, uint32_t* out, Tint tint) {
    if constexpr (kSampling == Sampling::Widened) {
        const uint32_t first = m_columns.front().first / 4;
        const uint32_t last = m_columns.back().second / 4;
        for (uint32_t i = std::min(first, last); i <= std::max(first, last); ++i) {
            m_vertical[i] = Vertical(Load(row.upper + 4 * i), Load(row.lower + 4 * i), row.weight);
        }
    }
    // Clear where all the samples mixed are (nothing to blend there).
    const auto sample = [&](const Column& c) -> uint32_t {
        if constexpr (kSampling == Sampling::Direct) {
            return Load(row.upper + c.first);
        } else if constexpr (kSampling == Sampling::Widened) {
            const uint64_t left = m_vertical[c.first / 4];
            const uint64_t right = m_vertical[c.second / 4];
            return Clear(left) && Clear(right) ? 0 : Horizontal(left, right, c.weight);
        } else {
            const uint32_t p = Load(row.upper + c.first);
            const uint32_t q = Load(row.upper + c.second);
            const uint32_t r = Load(row.lower + c.first);
            const uint32_t s = Load(row.lower + c.second);
            return ((p | q | r | s) >> 24) == 0 ? 0 : Bilinear(p, q, r, s, c.weight, row.weight);
        }
    };
    if constexpr (kSampling == Sampling::Direct) {
        // Unscaled and not mirrored, the columns are the picture's own in turn.
        if (m_columns.size() < 2 || m_columns[1].first > m_columns[0].first) {
            ShadeUnscaled<kFormula>(row.upper + m_columns.front().first, out, m_columns.size(),
                                    tint);
            return;
        }
    }
    if constexpr (kFormula != Formula::PixelAlpha) {
        ShadeColumns<kFormula>(m_columns, out, tint, sample);
    } else {
        // The per-pixel alpha formula is chosen only for a copy neither tinted nor translucent.
        AlphaColumns(m_columns, out, sample);
    }
}

}  // namespace engine
