/*
 * Keeps the local pose of a scene object and derives its world pose from the parent chain. Setters
 * write local fields and mark the transform and its descendants stale; world reads refresh first,
 * which recomputes from the topmost stale ancestor down. World setters convert their argument into
 * the parent's space and go through the local setters. Re-parenting relies on both directions,
 * reading the world pose under the old parent and writing it back under the new one.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

Vec3 Transform::localEulerAngles() const {
    return ToEulerDegrees(m_localRotation);
}

void Transform::SetLocalEulerAngles(const Vec3& degrees) {
    SetLocalRotation(EulerDegrees(degrees));
}

// Runs only on the change from fresh to stale, so two moves with no read between them raise the
// version once. poseVersion() refreshes before it answers, which lets the next change count again.
void Transform::MarkStale() {
    m_stale = true;
    ++m_version;
    if (m_watched) {
        ++m_owner.scene().m_watchedPoseChanges;
    }
    for (Transform* child : m_children) {
        child->Changed();
    }
}

void Transform::Recompute() const {
    // Translation * rotation * scale, built as such: the turned axes scaled, then the position.
    const glm::mat3 turn = glm::mat3_cast(m_localRotation);
    const Mat4 local(Vec4(turn[0] * m_localScale.x, 0.f), Vec4(turn[1] * m_localScale.y, 0.f),
                     Vec4(turn[2] * m_localScale.z, 0.f), Vec4(m_localPosition, 1.f));
    if (m_parent) {
        // The parent's cached fields are read directly below, so it must be fresh first. This also
        // keeps a fresh transform from having a stale parent, which marking depends on when it
        // stops early.
        m_parent->Refresh();
        m_world = m_parent->m_world * local;
        m_worldRotation = m_parent->m_worldRotation * m_localRotation;
        m_worldScale = m_parent->m_worldScale * m_localScale;
    } else {
        m_world = local;
        m_worldRotation = m_localRotation;
        m_worldScale = m_localScale;
    }
    m_stale = false;
}

Mat4 Transform::localToWorld() const {
    Refresh();
    return m_world;
}

Mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorld() * Vec4(local, 1.f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocal() * Vec4(world, 1.f));
}

Vec3 Transform::position() const {
    // A root's local position is its world position, so it is returned without a refresh and the
    // stale flag stays as it was.
    if (!m_parent) {
        return m_localPosition;
    }
    Refresh();
    return Vec3(m_world[3]);
}

Quat Transform::rotation() const {
    if (!m_parent) {
        return m_localRotation;
    }
    Refresh();
    return m_worldRotation;
}

Vec3 Transform::eulerAngles() const {
    return ToEulerDegrees(rotation());
}

Vec3 Transform::lossyScale() const {
    if (!m_parent) {
        return m_localScale;
    }
    Refresh();
    return m_worldScale;
}

void Transform::SetPosition(const Vec3& world) {
    // Undoes the parent's whole matrix, scale included: under an unrotated parent at x 10 with
    // scale 2, world x 14 becomes local x 2.
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quat& world) {
    SetLocalRotation(m_parent ? glm::inverse(m_parent->rotation()) * world : world);
}

void Transform::SetEulerAngles(const Vec3& degrees) {
    SetRotation(EulerDegrees(degrees));
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    // The axis needs a length above zero, as it is normalised here.
    const Quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        spdlog::warn("Transform '{}' has no child {}", m_owner.name(), index);
        return nullptr;
    }
    return m_children[index];
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent) {
        t = t->m_parent;
    }
    return *t;
}

int Transform::siblingIndex() const {
    if (!m_parent) {
        return 0;
    }
    // A linear search in child order; SetParent() appends, so a newly attached child has the
    // highest index.
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself. SetParent() uses that
    // to refuse both itself and a descendant with one test.
    for (const Transform* t = this; t; t = t->m_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) {
        return;
    }
    if (parent && parent->IsChildOf(*this)) {
        spdlog::error("Transform '{}' cannot be parented under its own descendant '{}'",
                      m_owner.name(), parent->m_owner.name());
        return;
    }
    // Read before the links change, since afterwards these would be computed through the new
    // parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    m_parent = parent;
    if (parent) {
        parent->m_children.push_back(this);
    }
    ++m_owner.scene().m_hierarchyVersion;
    // The new parent may already be stale, and marking from above would then stop there, so this
    // transform must be stale too.
    Changed();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale is the product along the chain, so dividing by the parent's gives the local
        // one: world 6 under a parent of 3 gives 2. A new root divides by 1.
        const Vec3 parentScale = parent ? parent->lossyScale() : Vec3(1.f);
        for (int axis = 0; axis < 3; ++axis) {
            // a flattened parent leaves that axis of the local scale as it was
            if (parentScale[axis] != 0.f) {
                m_localScale[axis] = worldScale[axis] / parentScale[axis];
            }
        }
        Changed();
    }
    // Called last, when links and pose are final; a refused or unchanged parent returns before it.
    m_owner.OnParentChanged();
}

}  // namespace engine
