#include "engine/render/TriangleSpans.h"

#include "engine/render/PixelMix.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace engine {
namespace {

using Mix = QuadBlitter::Mix;
using Tint = QuadBlitter::Tint;

// Points in half pixels, so pixel centres fall on whole numbers.
struct Point {
    int64_t x = 0;
    int64_t y = 0;
};

// Twice the signed area of a, b, p: positive when p lies to one side of a->b.
int64_t Cross(Point a, Point b, Point p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// n / d rounded down, for d > 0, given `inverse` near 1 / d: estimated in floating point, then
// put right (a division costs tens of cycles, and each row takes a few of these).
int64_t FloorDivide(int64_t n, int64_t d, double inverse) {
    auto q = static_cast<int64_t>(static_cast<double>(n) * inverse);
    while (q * d > n) {
        --q;
    }
    while ((q + 1) * d <= n) {
        ++q;
    }
    return q;
}

// A constant step of a quotient n / d, split once into its whole part and what carries.
struct Rate {
    Rate() = default;
    Rate(int64_t step, int64_t denominator)
        : Rate(step, denominator, 1.0 / static_cast<double>(denominator)) {}
    // `inverse` near 1 / denominator.
    Rate(int64_t step, int64_t denominator, double inverse)
        : quotient(FloorDivide(step, denominator, inverse)),
          remainder(step - quotient * denominator),
          denominator(denominator),
          inverse(inverse),
          fourCarries(FloorDivide(4 * remainder, denominator, inverse)) {}
    int64_t quotient = 0;
    int64_t remainder = 0;
    int64_t denominator = 1;
    // 1 / denominator, for the quotients that start steppers.
    double inverse = 1.0;
    // How many times the remainder carries over four steps.
    int64_t fourCarries = 0;
};

// A quotient over a rate's denominator as its whole part and what is left (at least 0, less
// than the denominator), moved on exactly by whole steps of a rate.
struct Exact {
    Exact(int64_t numerator, const Rate& rate)
        : whole(FloorDivide(numerator, rate.denominator, rate.inverse)),
          left(numerator - whole * rate.denominator) {}
    // Moves on by `times` steps of `rate`: a step or none carries at most once either way,
    // without a branch; more are carried by a division.
    void Add(const Rate& rate, int64_t times) {
        whole += times * rate.quotient;
        left += times * rate.remainder;
        if (times >= -1 && times <= 1) {
            const bool over = left >= rate.denominator;
            const bool under = left < 0;
            whole += int64_t{over} - int64_t{under};
            left += (under ? rate.denominator : 0) - (over ? rate.denominator : 0);
        } else {
            const int64_t carries = FloorDivide(left, rate.denominator, rate.inverse);
            whole += carries;
            left -= carries * rate.denominator;
        }
    }
    int64_t whole = 0;
    int64_t left = 0;
};

// A quotient n / d kept exact while n steps by a constant: the remainder carries.
class Stepper {
public:
    Stepper() = default;
    Stepper(int64_t numerator, const Rate& rate) : m_rate(rate) {
        m_quotient = FloorDivide(numerator, rate.denominator, rate.inverse);
        m_remainder = numerator - m_quotient * rate.denominator;
    }
    std::ptrdiff_t value() const { return static_cast<std::ptrdiff_t>(m_quotient); }
    // Without a branch: the carry is as likely as not.
    void Next() {
        m_remainder += m_rate.remainder;
        const bool carry = m_remainder >= m_rate.denominator;
        m_quotient += m_rate.quotient + carry;
        m_remainder -= carry ? m_rate.denominator : 0;
    }

private:
    int64_t m_quotient = 0;
    int64_t m_remainder = 0;
    Rate m_rate;
};

// Where one edge lets the rows' pixels start or end. The edge's function at a row's first pixel
// rises by a constant from one row to the next, so the pixel where it meets its least value
// steps exactly, without a division on every row.
class EdgeLimit {
public:
    EdgeLimit() = default;
    // The function is `start` at the first row's first pixel and rises by `across` a pixel on
    // and by `down` a row down; a pixel is inside while it is at least `least`.
    EdgeLimit(int64_t start, int64_t across, int64_t down, int64_t least)
        : m_across(across),
          m_meeting(start - least, Rate(down, std::max(int64_t{1}, std::abs(across)))) {}
    // Narrows the pixels [first, last] of the row to those inside the edge.
    void Narrow(int64_t& first, int64_t& last) const {
        // (start - least) over the step across, rounded down; the difference itself for an
        // edge that does not change along the row.
        const int64_t meeting = m_meeting.value();
        if (m_across > 0) {
            first = std::max(first, -meeting);
        } else if (m_across < 0) {
            last = std::min(last, meeting);
        } else if (meeting < 0) {
            last = first - 1;
        }
    }
    void NextRow() { m_meeting.Next(); }

private:
    int64_t m_across = 0;
    Stepper m_meeting;
};

uint32_t Load(const uint8_t* at) {
    uint32_t pixel = 0;
    std::memcpy(&pixel, at, sizeof pixel);
    return pixel;
}

uint32_t Rgba(Tint tint) {
    return uint32_t{tint.r} | (uint32_t{tint.g} << 8) | (uint32_t{tint.b} << 16) |
           (uint32_t{tint.a} << 24);
}

// Channel k (red, green, blue, alpha) of a corner's colour.
int64_t Channel(const TriangleSpans::Corner& corner, int k) {
    return (Rgba(corner.color) >> (8 * k)) & 255;
}

// How SDL mixes a triangle's pixels for each way of mixing.
constexpr pixels::Formula FormulaOf(Mix mix) {
    return mix == Mix::Add ? pixels::Formula::Added : pixels::Formula::Modulated;
}

#if defined(__SSE2__)
// Four pixels' places in a picture and their remainders, and what they step by, for a walk
// four pixels at a time.
struct TexelLanes {
    __m128i at;
    __m128i u;
    __m128i v;
    __m128i step;
    __m128i uCarry;
    __m128i vCarry;
    __m128i lastRemainder;
    __m128i denominator;
    __m128i row;
};
#endif

// The texels along a span. Both coordinates are quotients over the
// same denominator; the texel's place in the picture moves by their whole steps and by a texel
// or a row more at each carry.
class TexelWalk {
public:
    // `u` and `v`: the coordinates at the span's first pixel.
    TexelWalk(const QuadBlitter::Picture& picture, const Exact& u, const Exact& v,
              const Rate& uRate, const Rate& vRate)
        : m_rgba(picture.rgba),
          m_row(picture.pitch),
          m_denominator(uRate.denominator),
          m_uCarry(uRate.remainder),
          m_vCarry(vRate.remainder),
          m_step(4 * uRate.quotient + picture.pitch * vRate.quotient) {
#if defined(__SSE2__)
        m_uFourCarries = uRate.fourCarries;
        m_vFourCarries = vRate.fourCarries;
#endif
        m_uRemainder = u.left;
        m_vRemainder = v.left;
        m_at = 4 * u.whole + picture.pitch * v.whole;
    }
    uint32_t Next() {
        const uint32_t texel = Load(m_rgba + m_at);
        Advance();
        return texel;
    }

#if defined(__SSE2__)
    // Starts walking four pixels at a time: four `lanes`, each four pixels on from the one
    // before, in 32-bit arithmetic. False when the walk does not fit such lanes.
    bool StartFour(TexelLanes& lanes) const {
        constexpr int64_t kLaneLimit = int64_t{1} << 30;
        const int64_t uCarries = m_uFourCarries;
        const int64_t vCarries = m_vFourCarries;
        const int64_t step = 4 * m_step + 4 * uCarries + m_row * vCarries;
        if (m_denominator >= kLaneLimit || std::abs(step) >= kLaneLimit) {
            return false;
        }
        const auto four = [](int64_t a, int64_t b, int64_t c, int64_t d) {
            return _mm_setr_epi32(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c),
                                  static_cast<int>(d));
        };
        TexelWalk walk = *this;
        std::array<int64_t, 4> at{};
        std::array<int64_t, 4> u{};
        std::array<int64_t, 4> v{};
        for (size_t k = 0; k < 4; ++k) {
            at[k] = walk.m_at;
            u[k] = walk.m_uRemainder;
            v[k] = walk.m_vRemainder;
            walk.Advance();
        }
        lanes = {four(at[0], at[1], at[2], at[3]),
                 four(u[0], u[1], u[2], u[3]),
                 four(v[0], v[1], v[2], v[3]),
                 _mm_set1_epi32(static_cast<int>(step)),
                 _mm_set1_epi32(static_cast<int>(4 * m_uCarry - uCarries * m_denominator)),
                 _mm_set1_epi32(static_cast<int>(4 * m_vCarry - vCarries * m_denominator)),
                 _mm_set1_epi32(static_cast<int>(m_denominator - 1)),
                 _mm_set1_epi32(static_cast<int>(m_denominator)),
                 _mm_set1_epi32(static_cast<int>(m_row))};
        return true;
    }
    // The next four texels, once started.
    __m128i NextFour(TexelLanes& l) const {
        alignas(16) int32_t at[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(at), l.at);
        const __m128i texels = _mm_setr_epi32(
            static_cast<int>(Load(m_rgba + at[0])), static_cast<int>(Load(m_rgba + at[1])),
            static_cast<int>(Load(m_rgba + at[2])), static_cast<int>(Load(m_rgba + at[3])));
        l.u = _mm_add_epi32(l.u, l.uCarry);
        l.v = _mm_add_epi32(l.v, l.vCarry);
        const __m128i uCarried = _mm_cmpgt_epi32(l.u, l.lastRemainder);
        const __m128i vCarried = _mm_cmpgt_epi32(l.v, l.lastRemainder);
        l.u = _mm_sub_epi32(l.u, _mm_and_si128(uCarried, l.denominator));
        l.v = _mm_sub_epi32(l.v, _mm_and_si128(vCarried, l.denominator));
        const __m128i carried = _mm_add_epi32(_mm_and_si128(uCarried, _mm_set1_epi32(4)),
                                              _mm_and_si128(vCarried, l.row));
        l.at = _mm_add_epi32(l.at, _mm_add_epi32(l.step, carried));
        return texels;
    }
    // Goes on a pixel at a time from where the four lanes have got to.
    void EndFour(const TexelLanes& lanes) {
        m_at = _mm_cvtsi128_si32(lanes.at);
        m_uRemainder = _mm_cvtsi128_si32(lanes.u);
        m_vRemainder = _mm_cvtsi128_si32(lanes.v);
    }
#endif

private:
    void Advance() {
        m_uRemainder += m_uCarry;
        m_vRemainder += m_vCarry;
        const bool uCarried = m_uRemainder >= m_denominator;
        const bool vCarried = m_vRemainder >= m_denominator;
        m_uRemainder -= uCarried ? m_denominator : 0;
        m_vRemainder -= vCarried ? m_denominator : 0;
        m_at += m_step + (uCarried ? 4 : 0) + (vCarried ? m_row : 0);
    }

    const uint8_t* m_rgba = nullptr;
    int64_t m_row = 0;
    int64_t m_denominator = 1;
    int64_t m_uCarry = 0;
    int64_t m_vCarry = 0;
    int64_t m_step = 0;
    int64_t m_uRemainder = 0;
    int64_t m_vRemainder = 0;
    int64_t m_at = 0;
#if defined(__SSE2__)
    int64_t m_uFourCarries = 0;
    int64_t m_vFourCarries = 0;
#endif
};

// The colours along a span whose corners differ: each channel steps on its own.
class ColorWalk {
public:
    // `at`: each channel's numerator at the span's first pixel.
    ColorWalk(const std::array<int64_t, 4>& at, const std::array<Rate, 4>& rates)
        : m_channels{Stepper(at[0], rates[0]), Stepper(at[1], rates[1]), Stepper(at[2], rates[2]),
                     Stepper(at[3], rates[3])} {}
    uint32_t Next() {
        uint32_t color = 0;
        for (int k = 0; k < 4; ++k) {
            color |= static_cast<uint32_t>(m_channels[k].value()) << (8 * k);
            m_channels[k].Next();
        }
        return color;
    }

private:
    std::array<Stepper, 4> m_channels;
};

// White texels, for a triangle without a picture.
struct White {
    static uint32_t Next() { return 0xFFFFFFFFu; }
};

// A span of one colour and no picture: a plain fill when it is opaque.
template <Mix kMix>
void FillSpan(uint32_t* out, int count, uint32_t color) {
    if (kMix == Mix::Blend && (color >> 24) == 255) {
        std::fill_n(out, count, pixels::ToXrgb(color));
        return;
    }
    pixels::ShadeRow<FormulaOf(kMix)>(out, count, color);
}

// A span of texels (a picture's or white ones), of one colour or of `walk`'s colours.
template <Mix kMix, class Texels, class Colors>
void ShadeSpan(uint32_t* out, int count, Texels texels, Colors colors) {
    int done = 0;
#if defined(__SSE2__)
    const auto shadeFour = [&](__m128i fourTexels) {
        const uint32_t c0 = colors.Next();
        const uint32_t c1 = colors.Next();
        const uint32_t c2 = colors.Next();
        const uint32_t c3 = colors.Next();
        pixels::ShadeFour<FormulaOf(kMix)>(
            out + done, fourTexels,
            _mm_setr_epi32(static_cast<int>(c0), static_cast<int>(c1), static_cast<int>(c2),
                           static_cast<int>(c3)));
    };
    if constexpr (std::is_same_v<Texels, TexelWalk>) {
        TexelLanes lanes;
        if (count >= 8 && texels.StartFour(lanes)) {
            for (; done + 4 <= count; done += 4) {
                shadeFour(texels.NextFour(lanes));
            }
            texels.EndFour(lanes);
        }
    }
    for (; done + 4 <= count; done += 4) {
        const uint32_t t0 = texels.Next();
        const uint32_t t1 = texels.Next();
        const uint32_t t2 = texels.Next();
        const uint32_t t3 = texels.Next();
        shadeFour(_mm_setr_epi32(static_cast<int>(t0), static_cast<int>(t1), static_cast<int>(t2),
                                 static_cast<int>(t3)));
    }
#endif
    for (; done < count; ++done) {
        const uint32_t texel = texels.Next();
        out[done] = pixels::Shade<FormulaOf(kMix)>(out[done], texel, colors.Next());
    }
}

// One colour for every pixel.
struct SameColor {
    uint32_t color = 0;
    uint32_t Next() const { return color; }
};

// The corners' weights (each the area times its share) at a pixel, and their steps a pixel on.
using Weights = std::array<int64_t, 3>;

// What a triangle's spans are drawn from: its corners, its picture, the corners' colours, and
// the rates its texels and colours step by a pixel on (worked out only for a picture and for
// colours that change).
struct Surface {
    std::array<TriangleSpans::Corner, 3> corners;
    const QuadBlitter::Picture* picture = nullptr;
    uint32_t color = 0;
    Rate uRate;
    Rate vRate;
    // What the texel coordinates step by a row down, and where they are at the box's first
    // pixel.
    Rate uDown;
    Rate vDown;
    int64_t uStart = 0;
    int64_t vStart = 0;
    std::array<Rate, 4> channelRates;

    // The weighted sum of a corner value.
    template <class Value>
    int64_t Weighted(const Weights& weights, Value value) const {
        return weights[0] * value(corners[0]) + weights[1] * value(corners[1]) +
               weights[2] * value(corners[2]);
    }
};

int64_t TexelU(const TriangleSpans::Corner& k) {
    return k.u;
}

int64_t TexelV(const TriangleSpans::Corner& k) {
    return k.v;
}

// The texel coordinates at each row's first pixel, stepped from the row above's: a row down,
// then across to where the row starts, carried exactly, without two divisions a row.
class RowTexels {
public:
    explicit RowTexels(const Surface& surface)
        : m_surface(surface),
          m_u(surface.uStart, surface.uRate),
          m_v(surface.vStart, surface.vRate) {}
    // The walk from pixel `first` of the row.
    TexelWalk From(int64_t first) {
        m_u.Add(m_surface.uRate, first - m_x);
        m_v.Add(m_surface.vRate, first - m_x);
        m_x = first;
        return TexelWalk(*m_surface.picture, m_u, m_v, m_surface.uRate, m_surface.vRate);
    }
    void NextRow() {
        m_u.Add(m_surface.uDown, 1);
        m_v.Add(m_surface.vDown, 1);
    }

private:
    const Surface& m_surface;
    Exact m_u;
    Exact m_v;
    // The pixel of the row the coordinates are at.
    int64_t m_x = 0;
};

// Draws a triangle's spans of one kind: with or without a picture, of one colour or of colours
// that change across it, blended or added.
template <Mix kMix, bool kPicture, bool kColors>
class Spans {
public:
    explicit Spans(const Surface& surface) : m_surface(surface), m_texels(surface) {}

    // The span of `count` pixels from `out`, pixel `first` of its row, where the corners'
    // weights are `weights`.
    void Draw(uint32_t* out, int count, int64_t first, const Weights& weights) {
        if constexpr (!kPicture && !kColors) {
            FillSpan<kMix>(out, count, m_surface.color);
        } else {
            ShadeSpan<kMix>(out, count, Texels(first), Colors(weights));
        }
    }
    void NextRow() {
        if constexpr (kPicture) {
            m_texels.NextRow();
        }
    }

private:
    auto Texels(int64_t first) {
        if constexpr (kPicture) {
            return m_texels.From(first);
        } else {
            return White{};
        }
    }
    auto Colors(const Weights& weights) const {
        if constexpr (kColors) {
            std::array<int64_t, 4> at{};
            for (int k = 0; k < 4; ++k) {
                at[k] = m_surface.Weighted(weights, [k](const TriangleSpans::Corner& corner) {
                    return Channel(corner, k);
                });
            }
            return ColorWalk(at, m_surface.channelRates);
        } else {
            return SameColor{m_surface.color};
        }
    }

    const Surface& m_surface;
    struct NoTexels {
        explicit NoTexels(const Surface&) {}
    };
    std::conditional_t<kPicture, RowTexels, NoTexels> m_texels;
};

// Texel coordinates on the far edge of the corners' box are pulled in by one (a coordinate of 1
// lands on the last texel, not past it), and kept on the picture.
void PullIn(std::array<TriangleSpans::Corner, 3>& corners, int width, int height) {
    const auto pull = [&](int TriangleSpans::Corner::*axis, int size) {
        int low = corners[0].*axis;
        int high = low;
        for (const auto& c : corners) {
            low = std::min(low, c.*axis);
            high = std::max(high, c.*axis);
        }
        for (auto& c : corners) {
            if (high > low && c.*axis == high) {
                --(c.*axis);
            }
            c.*axis = std::clamp(c.*axis, 0, size - 1);
        }
    };
    pull(&TriangleSpans::Corner::u, width);
    pull(&TriangleSpans::Corner::v, height);
}

// The top-left rule: a pixel centre on an edge belongs to the triangle when the edge is a top
// edge or a left one (in the winding the triangle is drawn with).
bool TopLeft(Point a, Point b, bool clockwise) {
    if (!clockwise) {
        std::swap(a, b);
    }
    return (a.y == b.y && a.x < b.x) || b.y < a.y;
}

// The triangle's edges over its box's rows: where each row's pixels start and end, and the
// corners' weights at the row's first pixel. Edge i faces corner i; its function is that
// corner's weight, times the area.
class Edges {
public:
    // `p`: the corners in half pixels, wound clockwise when `clockwise`; `origin`: the centre of
    // the box's first pixel.
    Edges(const std::array<Point, 3>& p, bool clockwise, Point origin) {
        const int64_t sign = clockwise ? 1 : -1;
        for (int i = 0; i < 3; ++i) {
            const Point from = p[(i + 1) % 3];
            const Point to = p[(i + 2) % 3];
            m_rowStart[i] = sign * Cross(from, to, origin);
            m_across[i] = sign * 2 * (from.y - to.y);
            m_down[i] = sign * 2 * (to.x - from.x);
            m_limits[i] = EdgeLimit(m_rowStart[i], m_across[i], m_down[i],
                                    TopLeft(from, to, clockwise) ? 0 : 1);
        }
    }
    const Weights& across() const { return m_across; }
    const Weights& down() const { return m_down; }
    // The weights at the first pixel of the row the edges are at.
    const Weights& rowStart() const { return m_rowStart; }
    // Narrows the pixels [first, last] of the row to those inside the triangle.
    void Narrow(int64_t& first, int64_t& last) const {
        for (const EdgeLimit& limit : m_limits) {
            limit.Narrow(first, last);
        }
    }
    Weights WeightsAt(int64_t first) const {
        return {m_rowStart[0] + first * m_across[0], m_rowStart[1] + first * m_across[1],
                m_rowStart[2] + first * m_across[2]};
    }
    void NextRow() {
        for (int i = 0; i < 3; ++i) {
            m_rowStart[i] += m_down[i];
            m_limits[i].NextRow();
        }
    }

private:
    Weights m_rowStart{};
    Weights m_across{};
    Weights m_down{};
    std::array<EdgeLimit, 3> m_limits;
};

// Draws every row of the triangle in `box` of the target, by `spans`.
template <class Spans>
void DrawRows(const QuadBlitter::Pixels& target, const QuadBlitter::Rect& box, Edges edges,
              Spans spans) {
    for (int y = box.y; y < box.y + box.h; ++y) {
        int64_t first = 0;
        int64_t last = box.w - 1;
        edges.Narrow(first, last);
        if (first <= last) {
            uint32_t* out =
                target.data + static_cast<std::ptrdiff_t>(y) * target.pitch + box.x + first;
            spans.Draw(out, static_cast<int>(last - first + 1), first, edges.WeightsAt(first));
        }
        edges.NextRow();
        spans.NextRow();
    }
}

template <Mix kMix>
void DrawRows(const QuadBlitter::Pixels& target, const QuadBlitter::Rect& box, const Edges& edges,
              const Surface& surface, bool colors) {
    if (surface.picture && colors) {
        DrawRows(target, box, edges, Spans<kMix, true, true>(surface));
    } else if (surface.picture) {
        DrawRows(target, box, edges, Spans<kMix, true, false>(surface));
    } else if (colors) {
        DrawRows(target, box, edges, Spans<kMix, false, true>(surface));
    } else {
        DrawRows(target, box, edges, Spans<kMix, false, false>(surface));
    }
}

}  // namespace

void TriangleSpans::Draw(QuadBlitter::Rect clip, const QuadBlitter::Picture* picture, Corner a,
                         Corner b, Corner c, QuadBlitter::Mix mix) const {
    if (!m_pixels.data ||
        (picture && (!picture->rgba || picture->width <= 0 || picture->height <= 0))) {
        return;
    }
    std::array<Corner, 3> corners{a, b, c};
    if (picture) {
        PullIn(corners, picture->width, picture->height);
    }
    std::array<Point, 3> p;
    for (int i = 0; i < 3; ++i) {
        p[i] = {2 * int64_t{corners[i].x}, 2 * int64_t{corners[i].y}};
    }
    int64_t area = Cross(p[0], p[1], p[2]);
    if (area == 0) {
        return;
    }
    const int left = std::min({a.x, b.x, c.x});
    const int top = std::min({a.y, b.y, c.y});
    const QuadBlitter::Rect reach{left, top, std::max({a.x, b.x, c.x}) - left,
                                  std::max({a.y, b.y, c.y}) - top};
    const QuadBlitter::Rect box =
        reach.Intersect(clip).Intersect({0, 0, m_pixels.width, m_pixels.height});
    if (box.w == 0 || box.h == 0) {
        return;
    }

    const bool clockwise = area > 0;
    area = std::abs(area);
    const Edges edges(p, clockwise, {2 * int64_t{box.x} + 1, 2 * int64_t{box.y} + 1});

    Surface surface;
    surface.corners = corners;
    surface.picture = picture;
    surface.color = Rgba(a.color);
    const bool colors = Rgba(a.color) != Rgba(b.color) || Rgba(b.color) != Rgba(c.color);
    // Every row's texels and colours step a pixel on by the same rates.
    const double inverse = 1.0 / static_cast<double>(area);
    if (picture) {
        surface.uRate = Rate(surface.Weighted(edges.across(), TexelU), area, inverse);
        surface.vRate = Rate(surface.Weighted(edges.across(), TexelV), area, inverse);
        surface.uDown = Rate(surface.Weighted(edges.down(), TexelU), area, inverse);
        surface.vDown = Rate(surface.Weighted(edges.down(), TexelV), area, inverse);
        surface.uStart = surface.Weighted(edges.rowStart(), TexelU);
        surface.vStart = surface.Weighted(edges.rowStart(), TexelV);
    }
    for (int k = 0; k < 4 && colors; ++k) {
        surface.channelRates[k] =
            Rate(surface.Weighted(edges.across(),
                                  [k](const Corner& corner) { return Channel(corner, k); }),
                 area, inverse);
    }
    if (mix == Mix::Add) {
        DrawRows<Mix::Add>(m_pixels, box, edges, surface, colors);
    } else {
        DrawRows<Mix::Blend>(m_pixels, box, edges, surface, colors);
    }
}

}  // namespace engine
