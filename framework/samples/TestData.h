#pragma once

namespace Ruvan {

// A data class with no fields; nothing uses it.
class TestData {};

}  // namespace Ruvan
