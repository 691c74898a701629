/*
 * Turns the text of a JSON game list into a catalog of games to advertise. Load fetches the text
 * and hands it to Parse, which has Refusal judge the document as a whole and then GameOf judge one
 * entry at a time. A fault in the whole gives back a default, unreadable catalog, while a fault in
 * one entry costs just that entry. The code after Refusal leans on its checks: it looks up the
 * list and reads the host without testing them again.
 */
#include "platformservices/HouseAdCatalog.h"

#include "engine/Resources.h"
#include "engine/platform/Validation.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

namespace platformservices {

using engine::Resources;
using engine::platform::IsValidBundleId;
using engine::platform::IsValidHttpUrl;

namespace {

using Json = nlohmann::json;

// A missing key and a value of another type both come back as empty text, so GameOf has one case
// to test.
std::string StringField(const Json& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// JSON 3 and "3" both give 3, while 3.0 is a float to the parser and gives nothing.
std::optional<int> TagOf(const Json& entry) {
    const auto it = entry.find("tag");
    if (it == entry.end()) {
        return std::nullopt;
    }
    if (it->is_number_integer()) {
        // Read at 64 bits so the range can be checked before narrowing: 3000000000 fits here but
        // not in a 32-bit int, and is turned down rather than cut to another number.
        const auto value = it->get<int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(value);
    }
    if (it->is_string()) {
        return HouseAdCatalog::ParseTag(it->get_ref<const std::string&>());
    }
    return std::nullopt;
}

// Whether any text of the document, key or value, is longer than a list may hold. The walk keeps
// its own list of values still to look at rather than recursing: a list within the size limit
// can nest arrays half a million deep, far past what the stack holds.
bool HoldsOverlongText(const Json& root) {
    // The pointers lead into root, which must stay unchanged during the walk. Sizes are in bytes,
    // not letters: 1024 pass, 1025 do not.
    std::vector<const Json*> pending{&root};
    while (!pending.empty()) {
        const Json& value = *pending.back();
        pending.pop_back();
        if (value.is_string()) {
            if (value.get_ref<const std::string&>().size() > HouseAdCatalog::kMaxTextBytes) {
                return true;
            }
        } else if (value.is_object()) {
            for (const auto& [key, item] : value.items()) {
                if (key.size() > HouseAdCatalog::kMaxTextBytes) {
                    return true;
                }
                pending.push_back(&item);
            }
        } else if (value.is_array()) {
            for (const Json& item : value) {
                pending.push_back(&item);
            }
        }
    }
    return false;
}

// Why the list cannot be used at all, if it cannot.
std::optional<std::string> Refusal(const Json& root) {
    if (root.is_discarded()) {
        return "the game list is not valid JSON";
    }
    // For a root that is no object, end() is a mere placeholder; the next test asks is_object()
    // first and so does not look through it.
    const auto list = root.is_object() ? root.find("GameList") : root.end();
    if (!root.is_object() || list == root.end() || !list->is_array()) {
        return "the game list has no GameList array";
    }
    if (list->size() > HouseAdCatalog::kMaxEntries) {
        return fmt::format("the game list has {} entries, more than {}", list->size(),
                           HouseAdCatalog::kMaxEntries);
    }
    // This walks the whole document, unused fields included, so it comes after the cheap count of
    // entries.
    if (HoldsOverlongText(root)) {
        return fmt::format("the game list holds a text longer than {} bytes",
                           HouseAdCatalog::kMaxTextBytes);
    }
    const auto host = root.find("storePageHost");
    if (host != root.end() &&
        !(host->is_string() && IsValidHttpUrl(host->get_ref<const std::string&>()))) {
        return "the game list's storePageHost is not a web address";
    }
    return std::nullopt;
}

// The game of one list entry, or nothing (with a warning when the entry is faulty).
std::optional<HouseAdCatalog::Game> GameOf(const Json& entry, size_t index,
                                           std::string_view ownBundleId,
                                           HouseAdCatalog::Unavailable unavailable) {
    if (!entry.is_object()) {
        spdlog::warn("HouseAds: game list entry {} is not an object; skipped", index);
        return std::nullopt;
    }
    HouseAdCatalog::Game game;
    game.bundleId = StringField(entry, "bundleId");
    // Compared before the id is checked, so the app's own entry drops out without a warning.
    if (game.bundleId == ownBundleId) {
        return std::nullopt;
    }
    if (!IsValidBundleId(game.bundleId)) {
        spdlog::warn("HouseAds: game list entry {} has an invalid bundle id '{}'; skipped", index,
                     game.bundleId);
        return std::nullopt;
    }
    game.gameName = StringField(entry, "gameName");
    if (game.gameName.empty()) {
        spdlog::warn("HouseAds: game list entry {} ({}) has no game name; skipped", index,
                     game.bundleId);
        return std::nullopt;
    }
    const std::optional<int> tag = TagOf(entry);
    if (!tag) {
        spdlog::warn("HouseAds: game list entry {} ({}) has no integer tag; skipped", index,
                     game.bundleId);
        return std::nullopt;
    }
    // Comes after the checks above, so a faulty entry is warned about even when its game is no
    // longer available.
    if (*tag == HouseAdCatalog::kTagNotAvailable &&
        unavailable == HouseAdCatalog::Unavailable::Skip) {
        return std::nullopt;
    }
    game.tag = *tag;
    game.title = StringField(entry, "title");
    if (game.title.empty()) {
        game.title = game.gameName;
    }
    game.description = StringField(entry, "description");
    return game;
}

}  // namespace

// from_chars stops at the first character it cannot use, so ptr must reach the end: "12" gives 12,
// while "12a" and " 12" give nothing. "99999999999" overflows a 32-bit int and gives nothing
// either.
std::optional<int> HouseAdCatalog::ParseTag(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

HouseAdCatalog HouseAdCatalog::Parse(std::string_view json, std::string_view ownBundleId,
                                     Unavailable unavailable) {
    HouseAdCatalog catalog;
    if (json.size() > kMaxFileBytes) {
        spdlog::error("HouseAds: the game list is {} bytes, more than {}; nothing to advertise",
                      json.size(), kMaxFileBytes);
        return catalog;
    }
    // Broken JSON gives a discarded value instead of an exception, and Refusal tests for that
    // first.
    const Json root = Json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (const std::optional<std::string> refusal = Refusal(root)) {
        spdlog::error("HouseAds: {}; nothing to advertise", *refusal);
        return catalog;
    }
    const auto list = root.find("GameList");
    if (const auto host = root.find("storePageHost"); host != root.end()) {
        catalog.m_storePageHost = host->get<std::string>();
    }
    // Set only past the refusals. The length counts the raw array: of five entries, one the app's
    // own and one faulty, it says 5 while size() says 3.
    catalog.m_readable = true;
    catalog.m_listLength = list->size();
    for (size_t i = 0; i < list->size(); ++i) {
        if (auto game = GameOf((*list)[i], i, ownBundleId, unavailable)) {
            catalog.m_games.push_back(std::move(*game));
        }
    }
    return catalog;
}

HouseAdCatalog HouseAdCatalog::Load(const Resources& resources, std::string_view path,
                                    std::string_view ownBundleId, Unavailable unavailable) {
    // Asks for the size before fetching the text, so an oversized list is not read in. When no
    // size is known, Parse still applies the same limit.
    if (const auto size = resources.TextSize(path); size && *size > kMaxFileBytes) {
        spdlog::error(
            "HouseAds: the game list at '{}' is {} bytes, more than {}; nothing to "
            "advertise",
            path, *size, kMaxFileBytes);
        return {};
    }
    const std::optional<std::string> text = resources.Text(path);
    if (!text) {
        spdlog::error("HouseAds: no game list at '{}'; nothing to advertise", path);
        return {};
    }
    return Parse(*text, ownBundleId, unavailable);
}

}  // namespace platformservices
