#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class GameObject;
class Scene;

// Resources by path: templates ("Prefabs/Pole"), text resources ("OrvoCade/GameData"), and
// any shared asset type (sprites, sound clips) registered by the authored scene. A miss logs
// a warning and returns nothing.
class Resources {
public:
    Resources(Scene& scene, std::filesystem::path assetDir);

    // A new template registered at `path`, named after the path's last segment.
    GameObject& CreateTemplate(const std::string& path);
    GameObject* Template(std::string_view path, bool logMiss = true) const;

    template <class T>
    void Add(const std::string& path, std::shared_ptr<T> asset) {
        m_assets[{std::type_index(typeid(T)), path}] = std::move(asset);
    }
    template <class T>
    std::shared_ptr<T> Get(std::string_view path, bool logMiss = true) const {
        auto it = m_assets.find({std::type_index(typeid(T)), std::string(path)});
        if (it == m_assets.end()) {
            if (logMiss) {
                LogMiss(path);
            }
            return nullptr;
        }
        return std::static_pointer_cast<T>(it->second);
    }

    // Text registered with AddText, else the file under the asset folder at `path`, `path`.json
    // or `path`.txt.
    void AddText(const std::string& path, std::string text);
    std::optional<std::string> Text(std::string_view path) const;
    // The size in bytes of what Text(path) would give, without reading it; nothing when there
    // is no such text.
    std::optional<uintmax_t> TextSize(std::string_view path) const;

    const std::filesystem::path& assetDir() const { return m_assetDir; }

private:
    static void LogMiss(std::string_view path);
    // The asset file of a text resource, if there is one.
    std::optional<std::filesystem::path> TextFile(std::string_view path) const;

    Scene& m_scene;
    std::filesystem::path m_assetDir;
    std::map<std::string, GameObject*, std::less<>> m_templates;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> m_assets;
    std::map<std::string, std::string, std::less<>> m_texts;
};

}  // namespace engine
