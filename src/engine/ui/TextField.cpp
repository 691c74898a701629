/*
 * Edits a string from the host's text input and mirrors it into the Text on the same object.
 * m_value holds the live text and m_kept the one to return to: Begin() copies the first into the
 * second, Cancel() copies it back, and a submitted edit replaces it. Both ways of finishing go
 * through End().
 */
#include "engine/ui/TextField.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Utf8.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void TextField::Begin() {
    if (m_editing) {
        return;
    }
    m_kept = m_value;
    m_editing = true;
    host().input().StartTextInput();
    Show();
}

void TextField::Cancel() {
    if (m_editing) {
        m_value = m_kept;
        End(false);
    }
}

void TextField::SetValue(std::string value) {
    // Replaces the fallback too, so a later Cancel() in the same edit returns to this value.
    m_value = std::move(value);
    m_kept = m_value;
    Show();
}

void TextField::OnStart() {
    Show();
}

void TextField::Update() {
    if (!m_editing) {
        return;
    }
    Input& input = host().input();
    TakeTyped(input.text());
    if (input.ConsumeKeyDown("backspace")) {
        m_value.resize(m_value.size() - utf8::LastLength(m_value));
        Show();
    }
    if (input.ConsumeKeyDown("return") || input.ConsumeKeyDown("keypad enter")) {
        End(true);
    } else if (input.ConsumeKeyDown("escape")) {
        Cancel();
    }
}

void TextField::OnDisable() {
    Cancel();
}

void TextField::TakeTyped(const std::string& typed) {
    std::string_view rest = typed;
    // When no length can be had, the value counts as full and nothing is added.
    size_t length = utf8::PrintableLength(m_value).value_or(maxLength);
    bool changed = false;
    while (!rest.empty()) {
        const auto front = utf8::Front(rest);
        // A byte that starts no readable character is skipped alone, so the loop always advances.
        const size_t bytes = front ? front->length : 1;
        if (front && utf8::Printable(front->value) && length < maxLength) {
            m_value.append(rest.substr(0, bytes));
            ++length;
            changed = true;
        }
        rest.remove_prefix(bytes);
    }
    if (changed) {
        Show();
    }
}

void TextField::End(bool keep) {
    m_editing = false;
    host().input().StopTextInput();
    if (keep) {
        m_kept = m_value;
    }
    Show();
    // Told last, so a listener finds the edit closed and may begin another.
    if (keep) {
        onSubmit.Invoke();
    }
}

void TextField::Show() {
    if (Text* text = gameObject().GetComponent<Text>()) {
        text->SetText(m_editing ? m_value + kCaret : m_value);
    }
}

}  // namespace engine::ui
