/*
 * Uses the number of opened bundles as the generation, or 0 without a current runtime.
 */
#include "backends/sdl/ContentGeneration.h"

#include "engine/content/BundleDownloader.h"
#include "engine/core/Runtime.h"

namespace backends {

std::size_t ContentGeneration() {
    if (!engine::Runtime::HasCurrent()) return 0;
    return engine::BundleDownloader::Current().Opened().size();
}

}  // namespace backends
