/*
 * Reads nothing when a frame begins and counts it when it ends.
 */
#include "backends/headless/HeadlessBackend.h"

namespace backends {

void HeadlessBackend::BeginFrame(engine::Runtime& /*runtime*/) {}

void HeadlessBackend::EndFrame(engine::Runtime& /*runtime*/) {
    ++framesDrawn_;
}

}  // namespace backends
