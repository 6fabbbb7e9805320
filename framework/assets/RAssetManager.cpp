/*
 * Opens the manifest's bundles one by one and resolves asset names to opened bundles. Start reads
 * the manifest and asks for AssetsLoading; the status handler then starts a chain in which
 * LoadStep requests a bundle, OnBundleLoaded counts it and NextBundleStep picks the following one
 * or ends the chain. Lookups go through FindBundle, which finds a bundle only once it is open. The
 * manifest, the progress and the last template are shared statically, while the chain's position
 * belongs to the instance.
 */
#include "framework/assets/RAssetManager.h"

#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>

#include "engine/content/AssetName.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/Application.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"
#include "framework/singletons/RManagerState.h"
#include "framework/status/RGameManager.h"
#include "framework/utils/RUtils.h"

namespace Ruvan {
namespace {

// All of it is process-long: the bundles load once.
struct State {
    bool IsAudioReady = false;
    std::function<void(const std::string&)> loadABAction;
    // Written by Update on the instance and read through the static GetLoadProgress.
    int LoadProgress = 0;
    // Read on first use.
    std::optional<RAssetManifest> _ManifestFile;
    // The template object of the last component lookup.
    std::shared_ptr<engine::SceneObject> _PreSpawnGO;
};
RManagerState<State> state("RAssetManager");

}  // namespace

bool& RAssetManager::IsAudioReady() {
    return state->IsAudioReady;
}

std::function<void(const std::string&)>& RAssetManager::loadABAction() {
    return state->loadABAction;
}

int RAssetManager::GetLoadProgress() {
    return state->LoadProgress;
}

// Only a successful read is kept, so after a failure the next call tries again. The returned
// reference points into the shared state and ends when ClearCfg replaces the manifest.
const RAssetManifest& RAssetManager::Manifest() {
    if (!state->_ManifestFile) {
        const auto text = engine::ContentFolder::ReadResource(RAssetManifest::kFileName);
        std::string error;
        if (text) state->_ManifestFile = RAssetManifest::FromJson(*text, error);
        if (!state->_ManifestFile) {
            // Only text that was read but not accepted gets this line; a missing file raises the
            // exception alone.
            if (text) engine::Log::Error(std::string(RAssetManifest::kFileName) + ": " + error);
            throw std::runtime_error("找不到RAssetManifest文件");
        }
    }
    return *state->_ManifestFile;
}

bool RAssetManager::IsKnownType(AssetTypeEnum type) {
    for (const auto& [value, name] : engine::kAssetTypeNames)
        if (value == type) return true;
    return false;
}

std::shared_ptr<engine::AssetBundle> RAssetManager::FindBundle(std::string_view name, AssetTypeEnum& type,
                                                               std::string& lower) {
    if (RUtils::IsNullOrWhiteSpace(name)) return nullptr;
    // Changed in the caller's variable too, so that the later LoadAsset call asks the bundle for
    // the same type as the manifest lookup here.
    if (type == AssetTypeEnum::Particles) type = AssetTypeEnum::Prefabs;
    lower = engine::AssetName::Lower(name);
    std::string reason;
    std::shared_ptr<engine::AssetBundle> bundle;
    // Each failure, including a manifest that can't be read, is thrown and ends in the one handler
    // below, which logs the request first and the reason second.
    try {
        const std::string unsafe = engine::AssetName::Problem(lower);
        if (!unsafe.empty()) throw std::invalid_argument(unsafe);
        const auto& objects = Manifest().objectABDic;
        const auto names = objects.find(type);
        if (names == objects.end())
            throw std::out_of_range("the manifest has no asset of type " +
                                    std::string(engine::AssetTypeName(type)));
        const auto entry = names->second.find(lower);
        if (entry == names->second.end())
            throw std::out_of_range("the manifest lists no asset \"" + lower + "\" of type " +
                                    std::string(engine::AssetTypeName(type)));
        // LoadStep lower-cases the name it downloads, so the lookup among the opened bundles has
        // to do the same.
        const std::string bundleName = engine::AssetName::Lower(entry->second);
        bundle = engine::BundleDownloader::Current().GetOpened(bundleName);
        if (!bundle) throw std::out_of_range("the bundle \"" + bundleName + "\" is not open");
    } catch (const std::exception& e) {
        engine::Log::Error(
            engine::Format("Exception when load {0}, type is {1}", lower, engine::AssetTypeName(type)));
        engine::Log::Error(e.what());
        return nullptr;
    }
    return bundle;
}

std::shared_ptr<engine::SceneObject> RAssetManager::LoadPreSpawn(std::string_view name, AssetTypeEnum type) {
    std::string lower;
    const auto bundle = FindBundle(name, type, lower);
    if (!bundle) return nullptr;
    // Holding the template here keeps it alive until another component lookup finds its bundle. A
    // failed FindBundle leaves the earlier template in place; a failed load replaces it with null.
    state->_PreSpawnGO = bundle->LoadAsset<engine::SceneObject>(lower, type);
    return state->_PreSpawnGO;
}

std::string RAssetManager::GetVideoUrl(std::string_view name) {
    return engine::ContentFolder::Path().string() + "/Videos/" + std::string(name) + ".mp4";
}

void RAssetManager::ClearCfg() {
    // Puts an empty manifest in place without reading the file, so Manifest() will return this one
    // from now on.
    state->_ManifestFile.emplace();
    state->_ManifestFile->ClearCfg();
}

void RAssetManager::RecordObjAB(AssetTypeEnum assetType, const std::string& ABName,
                                const std::string& objName) {
    // Recording without ClearCfg also starts from an empty manifest if none has been read yet; the
    // stored file is not merged in.
    if (!state->_ManifestFile) state->_ManifestFile.emplace();
    state->_ManifestFile->RecordObjAB(assetType, ABName, objName);
}

void RAssetManager::SetCfgFinish() {
    if (!state->_ManifestFile) state->_ManifestFile.emplace();
    state->_ManifestFile->SetCfgFinish();
}

void RAssetManager::GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action) {
    if (status == GameStatusEnum::AssetsLoading && action == ActionStatusEnum::Enter) {
        // No acknowledgement is sent here: EndLoadChain dispatches it once the last bundle is
        // done.
        Instance()->StartLoadChain();
        return;
    }
    Signals::Get<GameStatusHandleFinishSignal>().Dispatch(status, action);
}

void RAssetManager::Start() {
    const RAssetManifest* found = nullptr;
    try {
        found = &Manifest();
    } catch (const std::exception& e) {
        // Without the manifest nothing can load: quit as a failed download does.
        engine::Log::Error(e.what());
        engine::Application::Quit(1);
        return;
    }
    const RAssetManifest& manifest = *found;
    // The share of one bundle in percent: 4 bundles give 25. A count of 0 gives 0 instead of a
    // division by zero.
    if (!manifest.assetTypeABDic.empty())
        _progressFactor = manifest.abCount > 0 ? 100.0f / static_cast<float>(manifest.abCount) : 0.0f;
    RGameManager::ChangeStatus(GameStatusEnum::AssetsLoading, 0.1f, GameStatusEnum::None);
}

void RAssetManager::Update() {
    // Empty until LoadStep has requested the first bundle.
    if (!_bundleProgress) return;
    // A finished download is counted in the total already.
    const float current = _bundleProgress->isDone ? 0.0f : _bundleProgress->progress;
    // With a factor of 25, two bundles finished and the third half done, this is 25 * 2.5 = 62.5,
    // cut to 62.
    state->LoadProgress =
        static_cast<int>(std::trunc(_progressFactor * (current + static_cast<float>(_loadABTotalIndex))));
}

// Null stands for both a type without an entry and one with an empty list, so callers have one
// case to skip. The pointer leads into the manifest and must not be kept across a change to it.
const std::vector<std::string>* RAssetManager::CurrentList() const {
    const auto& lists = Manifest().assetTypeABDic;
    const auto it = lists.find(_loadABTypeIndex);
    return it == lists.end() || it->second.empty() ? nullptr : &it->second;
}

// The indices are reset before the first step, so entering AssetsLoading again walks all lists
// from the start. Shaders is the first type, and RUtils::Next gives the order after it.
void RAssetManager::StartLoadChain() {
    _loadABTypeIndex = AssetTypeEnum::Shaders;
    _loadABListIndex = 0;
    _loadABTotalIndex = 0;
    LoadStep();
}

// Requests the bundle at the current position. At the end of a list it hands over to
// NextBundleStep, which comes back only when it has found an entry, so the two can't call each
// other endlessly.
void RAssetManager::LoadStep() {
    const std::vector<std::string>* list = CurrentList();
    if (list == nullptr || _loadABListIndex >= static_cast<int>(list->size())) {
        NextBundleStep();
        return;
    }
    // Kept in a member because OnBundleLoaded names the bundle in its log line.
    _abName = (*list)[static_cast<std::size_t>(_loadABListIndex)];
    if (state->loadABAction) state->loadABAction(_abName);
    _bundleProgress = engine::BundleDownloader::Current().Download(
        engine::AssetName::Lower(_abName),
        [this](const std::shared_ptr<engine::AssetBundle>&) { OnBundleLoaded(); },
        [this](const std::string& message) { OnBundleFailed(message); }, this);
}

// Loops over types without bundles until it finds an entry to load or passes the last type. The
// list index restarts with each type, while the total index runs on for the progress.
void RAssetManager::NextBundleStep() {
    for (;;) {
        const std::vector<std::string>* list = CurrentList();
        if (list != nullptr && _loadABListIndex < static_cast<int>(list->size())) {
            LoadStep();
            return;
        }
        if (RUtils::IsLast(_loadABTypeIndex)) {
            EndLoadChain();
            return;
        }
        _loadABTypeIndex = RUtils::Next(_loadABTypeIndex);
        _loadABListIndex = 0;
    }
}

void RAssetManager::OnBundleLoaded() {
    engine::Log::Info(engine::Format("RAssetManager: bundle {0} loaded ({1} of {2})", _abName,
                                     _loadABTotalIndex + 1, Manifest().abCount));
    // Both indices move before the next step: the first selects the next entry, the second keeps
    // the finished bundle in the percentage.
    ++_loadABListIndex;
    ++_loadABTotalIndex;
    NextBundleStep();
}

// Neither the next step nor the acknowledgement follows, so the chain stays where it failed while
// the application quits.
void RAssetManager::OnBundleFailed(const std::string& message) {
    engine::Log::Error(message);
    engine::Application::Quit(1);
}

// AssetsLoading is acknowledged before Loading is requested. A manifest without bundles gets here
// straight from StartLoadChain.
void RAssetManager::EndLoadChain() {
    Signals::Get<GameStatusHandleFinishSignal>().Dispatch(GameStatusEnum::AssetsLoading,
                                                          ActionStatusEnum::Enter);
    RGameManager::ChangeStatus(GameStatusEnum::Loading, 0.1f, GameStatusEnum::None);
}

}  // namespace Ruvan
