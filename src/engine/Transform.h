#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object, local to its parent. The world views are
// computed on demand through the parent chain and kept until the object or one of its
// ancestors changes: a change marks the transform and everything below it stale (a stale
// transform's children are stale too, so marking stops at one already marked).
class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return m_owner; }

    const Vec3& localPosition() const { return m_localPosition; }
    const Quat& localRotation() const { return m_localRotation; }
    const Vec3& localScale() const { return m_localScale; }
    void SetLocalPosition(const Vec3& p) {
        m_localPosition = p;
        Changed();
    }
    void SetLocalRotation(const Quat& q) {
        m_localRotation = q;
        Changed();
    }
    void SetLocalScale(const Vec3& s) {
        m_localScale = s;
        Changed();
    }
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const;
    // World scale, ignoring rotation and shear (as a renderer of axis-aligned art needs it).
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& world);
    void SetRotation(const Quat& world);
    void SetEulerAngles(const Vec3& degrees);
    void Translate(const Vec3& delta) {
        m_localPosition += delta;
        Changed();
    }
    // Rotates about a world point and world axis, by degrees.
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;

    // A number that differs from any earlier answer once the world pose may have changed
    // (this transform, an ancestor or the parent changed), so a system can skip objects that
    // did not move since it last looked.
    uint32_t poseVersion() const {
        Refresh();
        return m_version;
    }
    // From now on every change of the world pose (here or through an ancestor) of this
    // transform counts in its scene's watchedPoseChanges().
    void Watch() { m_watched = true; }

    Transform* parent() const { return m_parent; }
    const std::vector<Transform*>& children() const { return m_children; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    Transform& root();
    int siblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;

    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    // A null parent makes a root. Parenting to oneself or a descendant is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);

private:
    friend class Scene;

    void Changed() {
        if (!m_stale) {
            MarkStale();
        }
    }
    void MarkStale();
    // Recomputes the world views when stale.
    void Refresh() const {
        if (m_stale) {
            Recompute();
        }
    }
    void Recompute() const;

    GameObject& m_owner;
    Vec3 m_localPosition{0.f};
    Quat m_localRotation{1.f, 0.f, 0.f, 0.f};
    Vec3 m_localScale{1.f};
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    // The world views, valid while not stale.
    mutable Mat4 m_world{1.f};
    mutable Quat m_worldRotation{1.f, 0.f, 0.f, 0.f};
    mutable Vec3 m_worldScale{1.f};
    mutable bool m_stale = true;
    bool m_watched = false;
    uint32_t m_version = 0;
};

}  // namespace engine
