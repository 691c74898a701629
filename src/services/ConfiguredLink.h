#pragma once

#include <string>

class ZGameMgr;

// The store and social links configured on the application manager.
class ConfiguredLink {
public:
    // Opens the manager's link `field` with the system (the platform refuses bad links).
    // Without an application manager there is no link: logged, nothing opened.
    static bool Open(std::string ZGameMgr::*field, const char* what);
};
