#pragma once

#include <cstddef>
#include <memory_resource>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// The objects of one tree instance (nodes, their child lists and tasks) side by side in one block,
// made in the order a tick visits them, so that a tick reads a few neighbouring cache lines rather
// than chasing one heap allocation per node and task. The objects die with the storage, the last
// made first.
class TreeStorage {
  public:
    // `expectedBytes`: what the tree will take; more is taken from further blocks.
    explicit TreeStorage(std::size_t expectedBytes) : arena_(expectedBytes > 0 ? expectedBytes : 1) {}
    ~TreeStorage();
    TreeStorage(const TreeStorage&) = delete;
    TreeStorage& operator=(const TreeStorage&) = delete;

    void* Allocate(std::size_t size, std::size_t align);

    // Asks the processor to bring the first block into its caches: a tick then waits for memory
    // once per tree, not once per node it reaches.
    void Prefetch() const { Prefetch(first_, firstEnd_); }
    static void Prefetch(const std::byte* first, const std::byte* end) {
        for (const std::byte* p = first; p < end; p += kCacheLine)
            __builtin_prefetch(p);
    }
    // What the first block holds so far.
    const std::byte* FirstBegin() const { return first_; }
    const std::byte* FirstEnd() const { return firstEnd_; }

    template <typename T, typename... Args>
    T* Make(Args&&... args) {
        return Adopt(new (Allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...));
    }

    // Destroys `made` (constructed in memory from Allocate) with the storage.
    template <typename T>
    T* Adopt(T* made) {
        owned_.push_back({made, [](void* p) { static_cast<T*>(p)->~T(); }});
        return made;
    }

    // An array of `count` values made from `value`; they are never destroyed, so only for
    // trivially destructible types.
    template <typename T>
    T* MakeArray(std::size_t count, const T& value) {
        static_assert(std::is_trivially_destructible_v<T>);
        T* first = static_cast<T*>(Allocate(sizeof(T) * (count > 0 ? count : 1), alignof(T)));
        for (std::size_t i = 0; i < count; ++i)
            new (first + i) T(value);
        return first;
    }

    static constexpr std::size_t kCacheLine = 64;

  private:
    struct Owned {
        void* object;
        void (*destroy)(void*);
    };

    std::pmr::monotonic_buffer_resource arena_;
    // What the first block holds so far: the allocations that follow on from the first.
    const std::byte* first_ = nullptr;
    const std::byte* firstEnd_ = nullptr;
    std::vector<Owned> owned_;
};

}  // namespace engine
