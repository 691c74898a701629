#pragma once

#include "engine/Behaviour.h"

// The single level manager of a scene that has one, reachable as LevelManager::instance. It
// keeps no levels of its own: the modes build theirs.
class LevelManager : public engine::Cloneable<LevelManager> {
public:
    static inline LevelManager* instance = nullptr;

    void OnCreate() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) {
            instance = nullptr;
        }
    }
};
