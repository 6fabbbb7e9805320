#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/content/AssetBundle.h"
#include "engine/content/AssetType.h"
#include "engine/content/BundleDownloader.h"
#include "engine/core/SceneObject.h"
#include "framework/assets/RAssetManifest.h"
#include "framework/singletons/RInstanceSerializedMono.h"
#include "framework/status/GameStatusEnum.h"
#include "framework/utils/EnumInfo.h"

namespace Ruvan {

// Loads every bundle the manifest lists, one after another, while the status is AssetsLoading, and
// then answers lookups of an asset by name and asset type. Names ignore case. Lookups return null
// when nothing is found: a name or type the manifest does not list, a bundle not open, or a name
// that would leave the content folder logs "Exception when load {0}, type is {1}" and the reason; an
// empty name, or a type that a form does not accept, returns null without a log line.
//
// The class of what a lookup returns is named by the caller (T): engine::SceneObject for a
// template's prototype, a component class for a template's component, engine::TextAsset or
// engine::JsonAsset for configuration text, or an asset class of the engine module that owns it.
class RAssetManager : public RInstanceSerializedMono<RAssetManager> {
  public:
    using AssetTypeEnum = engine::AssetType;

    // Set by the game manager's audio start-up once the audio manager has been made.
    static bool& IsAudioReady();
    // Called with each bundle's name before it is requested; nothing sets it.
    static std::function<void(const std::string&)>& loadABAction();

    // The loading percentage, 0 to 100.
    static int GetLoadProgress();
    // Loaded on first use from the built-in resources; a missing (or unreadable) manifest raises
    // std::runtime_error("找不到RAssetManifest文件").
    static const RAssetManifest& Manifest();

    // --- lookups ---------------------------------------------------------------------------------

    // Any type but Particles (looked up as Prefabs) and values outside the enumeration.
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view name, AssetTypeEnum type) {
        if (!IsKnownType(type)) return nullptr;
        std::string lower;
        const auto bundle = FindBundle(name, type, lower);
        return bundle ? bundle->LoadAsset<T>(lower, type) : nullptr;
    }
    // The component T of the template of that name (AlwaysInclude, Prefabs, Particles as Prefabs).
    template <typename T>
    static std::shared_ptr<T> LoadCustom(std::string_view name, AssetTypeEnum type) {
        if (type != AssetTypeEnum::AlwaysInclude && type != AssetTypeEnum::Prefabs &&
            type != AssetTypeEnum::Particles)
            return nullptr;
        const std::shared_ptr<engine::SceneObject> prototype = LoadPreSpawn(name, type);
        if (!prototype) return nullptr;
        T* component = prototype->GetComponent<T>();
        return component != nullptr ? std::shared_ptr<T>(prototype, component) : nullptr;
    }

    template <typename T>
    static std::shared_ptr<T> LoadConfig(std::string_view name) {
        return Load<T>(name, AssetTypeEnum::Configs);
    }
    template <typename T>
    static std::shared_ptr<T> LoadAlwaysInclude(std::string_view name) {
        return Load<T>(name, AssetTypeEnum::AlwaysInclude);
    }
    template <typename T>
    static std::shared_ptr<T> LoadCustomOnPrefab(std::string_view name) {
        return LoadCustom<T>(name, AssetTypeEnum::Prefabs);
    }
    template <typename T>
    static std::shared_ptr<T> LoadCustomOnAlwaysInclude(std::string_view name) {
        return LoadCustom<T>(name, AssetTypeEnum::AlwaysInclude);
    }

    // Fixed asset types.
    static std::shared_ptr<engine::SceneObject> LoadPrefab(std::string_view name) {
        return Load<engine::SceneObject>(name, AssetTypeEnum::Prefabs);
    }
    template <typename T>
    static std::shared_ptr<T> LoadAudioClip(std::string_view name) {
        return Load<T>(name, AssetTypeEnum::Sounds);
    }
    template <typename T>
    static std::shared_ptr<T> LoadMaterial(std::string_view name) {
        return Load<T>(name, AssetTypeEnum::Materials);
    }
    template <typename T>
    static std::shared_ptr<T> LoadModel(std::string_view name) {
        return Load<T>(name, AssetTypeEnum::Models);
    }
    template <typename T>
    static std::shared_ptr<T> LoadShader(std::string_view name) {
        return Load<T>(name, AssetTypeEnum::Shaders);
    }
    template <typename T>
    static std::shared_ptr<T> LoadSprite(std::string_view name) {
        return Load<T>(name, AssetTypeEnum::Textures);
    }
    template <typename T>
    static std::shared_ptr<T> LoadTexture(std::string_view name) {
        return Load<T>(name, AssetTypeEnum::Textures);
    }

    // The content folder, "/Videos/", the name and ".mp4".
    static std::string GetVideoUrl(std::string_view name);

    // --- authoring operations (the manifest tool), on the manifest held here ---------------------

    // Starts a new, empty manifest.
    static void ClearCfg();
    static void RecordObjAB(AssetTypeEnum assetType, const std::string& ABName, const std::string& objName);
    static void SetCfgFinish();

    // --- status listener and engine calls --------------------------------------------------------

    // (AssetsLoading, Enter): loads the bundles and acknowledges when the last one is open; every
    // other phase is acknowledged at once.
    static void GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action);

    // First run: asks for AssetsLoading in 0.1 s.
    void Start() override;
    // The loading percentage of the bundles so far.
    void Update() override;

  private:
    static bool IsKnownType(AssetTypeEnum type);
    // The opened bundle that the manifest names for the asset; `type` becomes Prefabs for
    // Particles and `lower` the lower-cased name. Null (and logged, but for an empty name) when
    // there is none.
    static std::shared_ptr<engine::AssetBundle> FindBundle(std::string_view name, AssetTypeEnum& type,
                                                           std::string& lower);
    // The template object of a component lookup, kept as the last one.
    static std::shared_ptr<engine::SceneObject> LoadPreSpawn(std::string_view name, AssetTypeEnum type);

    const std::vector<std::string>* CurrentList() const;
    void StartLoadChain();
    void LoadStep();
    void NextBundleStep();
    void OnBundleLoaded();
    void OnBundleFailed(const std::string& message);
    void EndLoadChain();

    AssetTypeEnum _loadABTypeIndex = AssetTypeEnum::Shaders;
    int _loadABListIndex = 0;
    int _loadABTotalIndex = 0;
    std::string _abName;
    std::shared_ptr<engine::BundleDownload> _bundleProgress;
    float _progressFactor = 0.0f;
};

template <>
struct EnumInfo<engine::AssetType> {
    static constexpr auto kEntries = engine::kAssetTypeNames;
};

}  // namespace Ruvan
