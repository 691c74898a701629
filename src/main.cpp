// PLACEHOLDER: replaced by the desktop entry.
#include "engine/Host.h"
int main() {
    engine::Host host;
    host.Step(3);
    return 0;
}
