#pragma once

#include "engine/Behaviour.h"
#include "engine/ui/Event.h"

#include <cstddef>
#include <string>

namespace engine::ui {

class Text;

// A one-line text field shown by the Text on its object. Begin() starts an edit: the platform's
// text input goes on, typed printable characters are added up to maxLength characters and
// Backspace takes the last one off, a caret marking the end. Enter keeps the edit and tells
// onSubmit; Escape, or the field going away, drops it and shows the value as it was. While it
// edits, the field takes Enter, Backspace and Escape for itself.
class TextField : public Cloneable<TextField> {
public:
    static constexpr const char* kCaret = "|";

    size_t maxLength = 16;
    Event onSubmit;

    void Begin();
    // Drops the edit (nothing happens when there is none).
    void Cancel();
    bool editing() const { return m_editing; }
    // The kept value, or the edit while there is one.
    const std::string& value() const { return m_value; }
    void SetValue(std::string value);

    void OnStart() override;
    void Update() override;
    void OnDisable() override;

private:
    void TakeTyped(const std::string& typed);
    void End(bool keep);
    void Show();

    std::string m_value;
    std::string m_kept;
    bool m_editing = false;
};

}  // namespace engine::ui
