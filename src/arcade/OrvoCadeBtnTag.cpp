/*
 * Styles a badge from the arcade's list, with the tag number as the index. The colours and text go
 * to whichever UI parts are set.
 */
#include "arcade/OrvoCadeBtnTag.h"

#include "arcade/ZOrvoCade.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <spdlog/spdlog.h>

void OrvoCadeBtnTag::Initialize(int p_tagTypes) {
    const std::vector<TagProperties>& styles = ZOrvoCade::Instance()->TagProperties();
    // With 4 styles the tags 0 to 3 pass; the negative test comes first because the cast would
    // turn -1 into a huge index.
    if (p_tagTypes < 0 || size_t(p_tagTypes) >= styles.size()) {
        spdlog::warn("OrvoCade: no badge style for tag {}", p_tagTypes);
        return;
    }
    const ::TagProperties& style = styles[size_t(p_tagTypes)];
    if (m_ImageComponent) {
        m_ImageComponent->SetColor(style.BGColor);
    }
    if (m_TextComponent) {
        m_TextComponent->SetColor(style.TextColor);
        m_TextComponent->SetText(style.Tag);
    }
}

void OrvoCadeBtnTag::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(m_ImageComponent, map);
    engine::Remap(m_TextComponent, map);
}
