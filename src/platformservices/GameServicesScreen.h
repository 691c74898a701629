#pragma once

#include "engine/Behaviour.h"
#include "engine/ui/Event.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Scene;

namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace platformservices {

// A full-screen game-services screen on a canvas of its own: a title with the player's name,
// a headline figure (the best score, the unlocked count), a scrolling list of rows and a
// close button. Lit rows (the best score, an unlocked achievement) wear a gold star; the
// others are dimmed. The backdrop takes every press, so nothing behind the screen gets one.
class GameServicesScreen : public engine::Cloneable<GameServicesScreen> {
public:
    struct Row {
        std::string label;
        std::string detail;
        bool lit = false;
    };
    struct Content {
        std::string title;
        std::string subtitle;
        // A small label over the headline.
        std::string caption;
        std::string headline;
        std::vector<Row> rows;
        // Stands in the list's place when there are no rows.
        std::string emptyText;
    };
    struct RowWidgets {
        engine::ui::Image* badge = nullptr;
        engine::ui::Text* label = nullptr;
        engine::ui::Text* detail = nullptr;
        bool lit = false;
    };

    static constexpr std::string_view kRootName = "GameServicesScreen";
    static constexpr std::string_view kCloseButtonName = "btn_gs_close";

    // A new screen on a root object that stays across scene loads, in front of every canvas
    // of a lower sorting order.
    static GameServicesScreen& Create(engine::Scene& scene, int sortingOrder,
                                      const Content& content);

    // The screen leaves at the end of the frame.
    void Close();

    engine::ui::Button& closeButton() const { return *m_close; }
    const engine::ui::Text& titleText() const { return *m_title; }
    const engine::ui::Text& subtitleText() const { return *m_subtitle; }
    const engine::ui::Text& headlineText() const { return *m_headline; }
    const std::vector<RowWidgets>& rows() const { return m_rows; }

    // Runs when the screen's object is destroyed, by Close() or by anyone else.
    engine::ui::Event onDestroyed;

    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void BuildHeader(engine::GameObject& root, const Content& content);
    void BuildList(engine::GameObject& root, const Content& content);
    void AddRow(engine::GameObject& list, const Row& row);

    engine::ui::Button* m_close = nullptr;
    engine::ui::Text* m_title = nullptr;
    engine::ui::Text* m_subtitle = nullptr;
    engine::ui::Text* m_headline = nullptr;
    std::vector<RowWidgets> m_rows;
};

}  // namespace platformservices
