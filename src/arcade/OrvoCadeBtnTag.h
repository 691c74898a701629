#pragma once

#include "engine/Behaviour.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The badge on an arcade game button ("NEW", "HOT" ...), styled by the arcade's badge list.
class OrvoCadeBtnTag : public engine::Cloneable<OrvoCadeBtnTag> {
public:
    // Takes the badge style `p_tagTypes` of the arcade; an index without a style keeps the
    // badge as it is.
    void Initialize(int p_tagTypes);

    void RemapReferences(const engine::CloneMap& map) override;

    engine::ui::Image* m_ImageComponent = nullptr;
    engine::ui::Text* m_TextComponent = nullptr;
};
