#pragma once

#include "control/GameScene.h"

#include <utility>

namespace support {

// Changes one part of the controller the way the scene hands it over: a copy of the part is
// changed by `change` and given back whole.
template <class Part, class Change>
void ChangePart(GameScene& game, const Part& (GameScene::*read)() const,
                void (GameScene::*write)(Part), Change change) {
    Part part = (game.*read)();
    change(part);
    (game.*write)(std::move(part));
}

template <class Change>
void ChangeWidgets(GameScene& game, Change change) {
    ChangePart(game, &GameScene::widgets, &GameScene::SetWidgets, change);
}

template <class Change>
void ChangeSounds(GameScene& game, Change change) {
    ChangePart(game, &GameScene::sounds, &GameScene::SetSounds, change);
}

template <class Change>
void ChangeLook(GameScene& game, Change change) {
    ChangePart(game, &GameScene::look, &GameScene::SetLook, change);
}

template <class Change>
void ChangeShop(GameScene& game, Change change) {
    ChangePart(game, &GameScene::shop, &GameScene::SetShop, change);
}

template <class Change>
void ChangeModes(GameScene& game, Change change) {
    ChangePart(game, &GameScene::modes, &GameScene::SetModes, change);
}

}  // namespace support
