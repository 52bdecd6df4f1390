// Memory from the host, block by block, and the standard allocator over it.
//
// Every block is released with the size and alignment it was obtained with.
// A request for zero bytes never reaches the host: an empty text or array
// holds no block.
#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "api/failure.hpp"

namespace lunisol::api {

// A new block of `size` bytes, or nullptr when the host refuses it or `size`
// is zero.
void* allocate(std::size_t size, std::size_t alignment);

// Gives back a block obtained from allocate (nullptr and size 0 do nothing).
void release(void* address, std::size_t size, std::size_t alignment);

// Moves a block to a new one of `new_size` bytes: allocate, copy the smaller
// of the two sizes, release the old block. When the host refuses the new
// block the result is nullptr and the old block stays as it was, still owned
// by the caller. There is no growing in place.
void* resize(void* address, std::size_t old_size, std::size_t alignment, std::size_t new_size);

// A standard allocator over the host's memory. A container that cannot get
// memory ends in the allocation-failure report; a size that cannot be
// represented ends in a fatal error.
template <typename T>
struct HostAllocator {
    using value_type = T;

    HostAllocator() noexcept = default;
    template <typename U>
    HostAllocator(const HostAllocator<U>& /*other*/) noexcept {}

    T* allocate(std::size_t count) {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) {
            on_fatal_error("allocation size cannot be represented");
        }
        if (count == 0) {
            // No block for nothing; any aligned non-null address will do, it
            // is never dereferenced nor given back to the host.
            return reinterpret_cast<T*>(alignof(T));
        }
        void* block = api::allocate(count * sizeof(T), alignof(T));
        if (block == nullptr) {
            on_allocation_failure(count * sizeof(T), alignof(T));
        }
        return static_cast<T*>(block);
    }

    void deallocate(T* address, std::size_t count) noexcept {
        if (count != 0) {
            api::release(address, count * sizeof(T), alignof(T));
        }
    }

    template <typename U>
    bool operator==(const HostAllocator<U>& /*other*/) const noexcept {
        return true;
    }
};

// An owned text (bytes, not zero-terminated in the system's sense).
using Text = std::basic_string<char, std::char_traits<char>, HostAllocator<char>>;

template <typename T>
using Vector = std::vector<T, HostAllocator<T>>;

template <typename Key, typename Value>
using Map = std::map<Key, Value, std::less<Key>, HostAllocator<std::pair<const Key, Value>>>;

inline Text make_text(std::string_view text) { return Text(text.data(), text.size()); }

}  // namespace lunisol::api
