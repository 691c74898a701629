#include "scene/ParticleFade.h"

#include "engine/ColorTarget.h"
#include "engine/GameObject.h"
#include "engine/Host.h"

#include <algorithm>

void ParticleFade::OnCreate() {
    m_color = gameObject().GetComponent<engine::ColorTarget>();
}

void ParticleFade::OnEnable() {
    m_age = 0.f;
}

void ParticleFade::Update() {
    m_age += host().time().deltaTime;
    if (m_age >= lifetime) {
        gameObject().SetActive(false);
        return;
    }
    if (m_color) {
        // The spawner tints the piece after it is switched on: only the alpha is ours.
        engine::Color c = m_color->color();
        c.a = std::clamp((lifetime - m_age) / fadeTime, 0.f, 1.f);
        m_color->SetColor(c);
    }
}
