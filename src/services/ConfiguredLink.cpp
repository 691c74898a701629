/*
 * Reads the chosen link through a pointer to member, so one function serves every link string the
 * manager holds.
 */
#include "services/ConfiguredLink.h"

#include "app/ZGameMgr.h"
#include "engine/Host.h"

#include <spdlog/spdlog.h>

bool ConfiguredLink::Open(std::string ZGameMgr::*field, const char* what) {
    engine::Host* host = engine::Host::Current();
    if (!host || !ZGameMgr::instance) {
        spdlog::warn("{}: no application manager holds the link", what);
        return false;
    }
    return host->platform().OpenURL(ZGameMgr::instance->*field);
}
