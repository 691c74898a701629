/*
 * Sets the start scale at once and leaves the way to the end scale to a tween.
 */
#include "ui/ZAnimScaler.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Tween.h"

void ZAnimScaler::OnStart() {
    Scale();
}

void ZAnimScaler::Scale() {
    transform().SetLocalScale(fromScale);
    host().tweens().Scale(gameObject(), toScale, duration);
}
