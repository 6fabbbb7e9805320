#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/services/Analytics.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/Random.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

// A fresh runtime, data folder, preferences and random seed for each test, and a capture of the log.
class EngineFixture : public ::testing::Test {
  protected:
    EngineFixture() {
        engine::DataFolder::Set(folder_.Path());
        engine::Preferences::Open();
        engine::Random::Seed(12345);
        runtime_ = std::make_unique<engine::Runtime>();
    }
    // The runtime goes first, while what derived fixtures hold for its components still exists.
    void TearDown() override { runtime_.reset(); }
    ~EngineFixture() override {
        runtime_.reset();
        engine::Preferences::Close();
        engine::Analytics::Close();
    }

    engine::Runtime& Runtime() { return *runtime_; }
    engine::World& World() { return runtime_->GetWorld(); }
    const TempFolder& Folder() const { return folder_; }

    TempFolder folder_;
    engine::LogCapture log_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace testing_support
