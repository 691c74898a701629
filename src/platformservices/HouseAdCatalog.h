#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}  // namespace engine

namespace platformservices {

// The maker's games that the house adverts promote, read from the arcade game list (a JSON
// text resource with a "GameList" array). Entries need a dotted package name in "bundleId",
// a "gameName" and an integer "tag" (a number or a numeric string); "title" and
// "description" are optional display texts; the root may name "storePageHost", the web host
// whose store pages tell whether a game still exists (the maker's own catalogue by default).
// The app's own entry and games no longer available (tag 3, unless asked to keep them) are
// left out; other faulty entries are skipped with a warning. A list that cannot be read, or
// one past the limits below (its size, its entries, the length of any text), gives an empty,
// unreadable catalog with one error line.
class HouseAdCatalog {
public:
    struct Game {
        std::string bundleId;
        // The list's display key, also the icon's resource name.
        std::string gameName;
        // Shown on the adverts: "title", else the game name.
        std::string title;
        std::string description;
        int tag = 0;
    };

    static constexpr std::string_view kResourcePath = "OrvoCade/GameData";
    // Icon sprites are resources here, named by the game name.
    static constexpr std::string_view kIconFolder = "OrvoCade/Icons/";
    static constexpr int kTagNotAvailable = 3;
    static constexpr size_t kMaxFileBytes = 1024 * 1024;
    static constexpr size_t kMaxEntries = 1000;
    static constexpr size_t kMaxTextBytes = 1024;
    static constexpr std::string_view kMakerCatalogue = "https://apps.orvo.games";

    // What becomes of the games no longer available: the house adverts skip them, the
    // arcade keeps them to show them greyed out.
    enum class Unavailable { Skip, Keep };

    HouseAdCatalog() = default;

    static HouseAdCatalog Parse(std::string_view json, std::string_view ownBundleId,
                                Unavailable unavailable = Unavailable::Skip);
    // The text resource at `path`; a missing one gives an empty catalog with an error.
    static HouseAdCatalog Load(const engine::Resources& resources, std::string_view path,
                               std::string_view ownBundleId,
                               Unavailable unavailable = Unavailable::Skip);

    const std::vector<Game>& games() const { return m_games; }
    bool empty() const { return m_games.empty(); }
    size_t size() const { return m_games.size(); }
    // Whether a GameList array was read at all.
    bool readable() const { return m_readable; }
    // Entries of the GameList array, the app's own and the skipped ones included.
    size_t listLength() const { return m_listLength; }
    const std::string& storePageHost() const { return m_storePageHost; }

    // "tag" as an integer: a whole JSON number or a string holding one.
    static std::optional<int> ParseTag(std::string_view text);

private:
    std::vector<Game> m_games;
    bool m_readable = false;
    size_t m_listLength = 0;
    std::string m_storePageHost{kMakerCatalogue};
};

}  // namespace platformservices
