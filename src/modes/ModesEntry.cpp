/*
 * Shows a mode's stored best and background tint, and remembers the entry's own scale so that a
 * pulse can be undone.
 */
#include "modes/ModesEntry.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ModesEntry::OnCreate() {
    // Taken at creation, before a pulse can have changed the scale.
    m_restScale = transform().localScale();
}

void ModesEntry::Initialize() {
    const int best = host().prefs().GetInt(m_strSaveFile);
    if (m_textBestScore) {
        m_textBestScore->SetText("BEST " + std::to_string(best));
    }
    // Cancelled before the scale is restored, or a running pulse could overwrite it again.
    host().tweens().Cancel(gameObject());
    // A pulse cut short would leave the entry a little larger on every opening.
    transform().SetLocalScale(m_restScale);
}

void ModesEntry::HighlightMode(const engine::Color& p_color) {
    if (!m_objectImage) {
        return;
    }
    if (auto* image = m_objectImage->GetComponent<engine::ui::Image>()) {
        image->SetColor(p_color);
    }
}
