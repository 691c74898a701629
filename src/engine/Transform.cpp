#include "engine/Transform.h"

#include "engine/GameObject.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Vec3 Transform::localEulerAngles() const {
    return ToEulerDegrees(m_localRotation);
}

void Transform::SetLocalEulerAngles(const Vec3& degrees) {
    m_localRotation = EulerDegrees(degrees);
}

Mat4 Transform::localToWorld() const {
    Mat4 local = glm::translate(Mat4(1.f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                 glm::scale(Mat4(1.f), m_localScale);
    return m_parent ? m_parent->localToWorld() * local : local;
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
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

Quat Transform::rotation() const {
    return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
}

Vec3 Transform::eulerAngles() const {
    return ToEulerDegrees(rotation());
}

Vec3 Transform::lossyScale() const {
    return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale;
}

void Transform::SetPosition(const Vec3& world) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(const Quat& world) {
    m_localRotation = m_parent ? glm::inverse(m_parent->rotation()) * world : world;
}

void Transform::SetEulerAngles(const Vec3& degrees) {
    SetRotation(EulerDegrees(degrees));
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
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
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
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
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 parentScale = parent ? parent->lossyScale() : Vec3(1.f);
        for (int axis = 0; axis < 3; ++axis) {
            // a flattened parent leaves that axis of the local scale as it was
            if (parentScale[axis] != 0.f) {
                m_localScale[axis] = worldScale[axis] / parentScale[axis];
            }
        }
    }
    m_owner.OnParentChanged();
}

}  // namespace engine
