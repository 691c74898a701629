#pragma once

namespace engine {
class Host;
}

// Builds the whole game scene (every screen, template and resource) into the host's scene.
void BuildAuthoredScene(engine::Host& host);
