/*
 * Forwards block requests to the host, keeping zero sizes and null addresses away from it, and
 * moves a block by combining the two.
 */
#include "api/memory.hpp"

#include <algorithm>
#include <cstring>

#include "api/host.hpp"

namespace lunisol::api {

void* allocate(std::size_t size, std::size_t alignment) {
    if (size == 0) {
        return nullptr;
    }
    return host_alloc(size, alignment);
}

void release(void* address, std::size_t size, std::size_t alignment) {
    if (address == nullptr || size == 0) {
        return;
    }
    host_free(address, size, alignment);
}

void* resize(void* address, std::size_t old_size, std::size_t alignment, std::size_t new_size) {
    void* block = allocate(new_size, alignment);
    // A new_size of zero also ends here, with the old block still held by the caller.
    if (block == nullptr) {
        return nullptr;
    }
    if (address != nullptr) {
        std::memcpy(block, address, std::min(old_size, new_size));
    }
    release(address, old_size, alignment);
    return block;
}

}  // namespace lunisol::api
