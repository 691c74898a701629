/*
 * Looks resources up by path in maps filled by the authored scene, and falls back to the asset
 * folder for texts. Text and TextSize both try the registered texts first and then TextFile, so
 * they agree on which source a path means.
 */
#include "engine/Resources.h"

#include "engine/Scene.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <sstream>

namespace engine {

Resources::Resources(Scene& scene, std::filesystem::path assetDir)
    : m_scene(scene), m_assetDir(std::move(assetDir)) {}

GameObject& Resources::CreateTemplate(const std::string& path) {
    // "Prefabs/Pole" names the object "Pole"; a path without a slash is used whole.
    const auto slash = path.find_last_of('/');
    GameObject& root =
        m_scene.CreateTemplate(slash == std::string::npos ? path : path.substr(slash + 1));
    // A second template at the same path replaces the entry, but the earlier object is not
    // destroyed here.
    m_templates[path] = &root;
    return root;
}

GameObject* Resources::Template(std::string_view path, bool logMiss) const {
    if (auto it = m_templates.find(path); it != m_templates.end()) {
        return it->second;
    }
    if (logMiss) {
        LogMiss(path);
    }
    return nullptr;
}

void Resources::AddText(const std::string& path, std::string text) {
    m_texts[path] = std::move(text);
}

std::optional<std::filesystem::path> Resources::TextFile(std::string_view path) const {
    // Resource paths are the game's own constants; never let one climb out of the folder.
    const std::filesystem::path relative(path);
    // Normalising first exposes a climb in the middle: "a/../../b" becomes "../b" and is refused,
    // while "a/../b" becomes "b" and passes.
    if (relative.is_absolute() || relative.lexically_normal().string().starts_with("..")) {
        spdlog::error("Resources: refused path '{}'", path);
        return std::nullopt;
    }
    // The order decides between files of the same name: the exact path wins over .json, and .json
    // over .txt. With the error_code, a failed lookup counts as no file instead of throwing.
    for (const char* extension : {"", ".json", ".txt"}) {
        const std::filesystem::path file = m_assetDir / (std::string(path) + extension);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            return file;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::Text(std::string_view path) const {
    if (auto it = m_texts.find(path); it != m_texts.end()) {
        return it->second;
    }
    const std::optional<std::filesystem::path> file = TextFile(path);
    if (!file) {
        LogMiss(path);
        return std::nullopt;
    }
    // Binary mode keeps line endings as they are, so the length matches the file size that
    // TextSize reports.
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<uintmax_t> Resources::TextSize(std::string_view path) const {
    if (auto it = m_texts.find(path); it != m_texts.end()) {
        return it->second.size();
    }
    const std::optional<std::filesystem::path> file = TextFile(path);
    std::error_code ec;
    const uintmax_t size = file ? std::filesystem::file_size(*file, ec) : 0;
    // A missing file, or one whose size cannot be read, gives nothing. Unlike Text, this logs no
    // miss.
    return file && !ec ? std::optional(size) : std::nullopt;
}

void Resources::LogMiss(std::string_view path) {
    spdlog::warn("Resources: nothing at '{}'", path);
}

}  // namespace engine
