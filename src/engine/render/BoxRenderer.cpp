/*
 * Draws a cuboid as separate quads, adding to the world batch just the faces turned towards the
 * camera. Draw walks a table of faces given as signs, stretches them by half the box's size, moves
 * them to world space and gives each face one flat shade.
 */
#include "engine/render/BoxRenderer.h"

#include "engine/Transform.h"
#include "engine/render/FrameLighting.h"
#include "engine/render/WorldBatch.h"

#include <array>

namespace engine {
namespace {

struct Face {
    Vec3 normal;
    // Corners as signs of the half size, in order around the face as seen from outside,
    // starting top-left of the face's picture.
    std::array<Vec3, 4> corners;
};

constexpr float P = 1.f;
constexpr float N = -1.f;

// The signs are multiplied by the half size: for a size of (2, 4, 6) the first front corner (N, P,
// N) lands at (-1, 2, -3) from the centre.
const std::array<Face, 6> kFaces{{
    {{0, 0, N}, {{{N, P, N}, {P, P, N}, {P, N, N}, {N, N, N}}}},  // front, towards -z
    {{0, 0, P}, {{{P, P, P}, {N, P, P}, {N, N, P}, {P, N, P}}}},  // back
    {{N, 0, 0}, {{{N, P, P}, {N, P, N}, {N, N, N}, {N, N, P}}}},  // left
    {{P, 0, 0}, {{{P, P, N}, {P, P, P}, {P, N, P}, {P, N, N}}}},  // right
    {{0, P, 0}, {{{N, P, P}, {P, P, P}, {P, P, N}, {N, P, N}}}},  // top
    {{0, N, 0}, {{{N, N, N}, {P, N, N}, {P, N, P}, {N, N, P}}}},  // bottom
}};

// Paired by index with Face::corners, so the order of both must change together.
constexpr std::array<Vec2, 4> kFaceUv{Vec2(0.f, 0.f), Vec2(1.f, 0.f), Vec2(1.f, 1.f),
                                      Vec2(0.f, 1.f)};

}  // namespace

Color BoxRenderer::color() const {
    return sharedMaterial()->color;
}

void BoxRenderer::SetColor(const Color& c) {
    material().color = c;
}

void BoxRenderer::Draw(WorldBatch& batch, const FrameLighting& lighting) {
    const Mat4 world = transform().localToWorld();
    // The inverse transpose keeps normals perpendicular to their faces under uneven scale; it can
    // change their length, hence the normalize below.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    const CameraFrame& camera = batch.camera();
    const Vec3 half = size * 0.5f;
    Texture* texture = sharedMaterial()->mainTexture.get();
    for (const Face& face : kFaces) {
        const Vec3 normal = glm::normalize(normalMatrix * face.normal);
        const Vec3 faceCentre = Vec3(world * Vec4(center + face.normal * half, 1.f));
        // Orthographic sight lines are all parallel; in perspective they fan out from the eye, so
        // each face needs its own.
        const Vec3 towardsFace =
            camera.orthographic ? camera.forward : faceCentre - camera.position;
        // Looking along +z, the front normal (0, 0, -1) gives -1 and is drawn, the back gives 1
        // and is skipped. Edge-on faces give 0 and are skipped too.
        if (glm::dot(normal, towardsFace) >= 0.f) {
            continue;
        }
        const Color c = Shaded(Color(1.f), lighting, normal);
        std::array<WorldVertex, 4> quad;
        for (size_t i = 0; i < 4; ++i) {
            quad[i] = {Vec3(world * Vec4(center + face.corners[i] * half, 1.f)), c, kFaceUv[i]};
        }
        batch.AddQuad(quad, texture, sortingOrder);
    }
}

}  // namespace engine
