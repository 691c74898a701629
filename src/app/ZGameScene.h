#pragma once

#include "engine/Behaviour.h"

#include <string>

class ZButton;

// A full-screen UI panel, placed on the root object of its hierarchy and shown by the name of
// that object. Its buttons (ZButton) report presses and clicks to it; panels tell the buttons
// apart by the names of their objects, compared exactly.
class ZGameScene : public engine::Behaviour {
public:
    // A button of the panel was clicked (pressed and released on it).
    virtual void OnButtonUp(ZButton* button) = 0;
    // A button of the panel was pressed.
    virtual void OnButtonDown(ZButton* button) = 0;

protected:
    // Shows the panel named `name` through the application manager, hiding the others.
    static void ShowPanel(const std::string& name);
};
