#pragma once

namespace engine {

// Facts about the machine, read from the system where it tells them.
class DeviceInfo {
  public:
    // Total system memory in MB (0 when unknown).
    static int SystemMemorySize();
    // The processor's highest frequency in MHz (0 when unknown).
    static int ProcessorFrequency();
    // The shader capability level the game's tiers compare against: fixed for the desktop renderer.
    static int GraphicsShaderLevel() { return 50; }
};

}  // namespace engine
