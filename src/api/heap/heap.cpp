#include "api/heap/heap.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "api/failure.hpp"
#include "api/memory.hpp"

namespace lunisol::api {

namespace {

bool from_host = false;

// Written just before the address handed out. The block begins `offset`
// bytes before that address: at least the header's size, and a multiple of
// the alignment asked for, so that the address keeps it.
struct Header {
    std::size_t total;     // the block's whole size, header and padding included
    std::uint32_t offset;  // from the block's start to the address handed out
    std::uint32_t host;    // 1 when the block came from the host
};
static_assert(sizeof(Header) == 16);
static_assert(alignof(std::max_align_t) >= sizeof(Header));

constexpr std::size_t SMALLEST_ALIGNMENT = alignof(std::max_align_t);

void* take(std::size_t size, std::size_t alignment) {
    if (alignment < SMALLEST_ALIGNMENT) alignment = SMALLEST_ALIGNMENT;
    // alignment is a power of two of at least sizeof(Header).
    const std::size_t offset = alignment;
    if (size > static_cast<std::size_t>(-1) - offset - alignment) return nullptr;
    const std::size_t total = offset + size;
    void* block = nullptr;
    if (from_host) {
        block = allocate(total, alignment);
    } else {
        // aligned_alloc wants a size that is a multiple of the alignment.
        block = std::aligned_alloc(alignment, (total + alignment - 1) / alignment * alignment);
    }
    if (block == nullptr) return nullptr;
    auto* address = static_cast<unsigned char*>(block) + offset;
    const Header header{total, static_cast<std::uint32_t>(offset), from_host ? 1u : 0u};
    std::memcpy(address - sizeof(Header), &header, sizeof(Header));
    return address;
}

void* take_or_fail(std::size_t size, std::size_t alignment) {
    void* address = take(size, alignment);
    if (address == nullptr) {
        if (from_host) on_allocation_failure(size, alignment);
        throw std::bad_alloc();
    }
    return address;
}

// The alignment of a block is its offset (see take), whatever the form of
// delete that gives it back.
void give_back(void* address) noexcept {
    if (address == nullptr) return;
    Header header;
    std::memcpy(&header, static_cast<unsigned char*>(address) - sizeof(Header), sizeof(Header));
    void* block = static_cast<unsigned char*>(address) - header.offset;
    if (header.host != 0) {
        release(block, header.total, header.offset);
    } else {
        std::free(block);
    }
}

std::size_t alignment_of(std::align_val_t alignment) { return static_cast<std::size_t>(alignment); }

}  // namespace

void take_new_from_host(bool on) { from_host = on; }
bool new_comes_from_host() { return from_host; }

}  // namespace lunisol::api

namespace api = lunisol::api;

void* operator new(std::size_t size) { return api::take_or_fail(size, 0); }
void* operator new[](std::size_t size) { return api::take_or_fail(size, 0); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return api::take(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return api::take(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return api::take_or_fail(size, api::alignment_of(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return api::take_or_fail(size, api::alignment_of(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return api::take(size, api::alignment_of(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return api::take(size, api::alignment_of(alignment));
}

void operator delete(void* address) noexcept { api::give_back(address); }
void operator delete[](void* address) noexcept { api::give_back(address); }
void operator delete(void* address, std::size_t) noexcept { api::give_back(address); }
void operator delete[](void* address, std::size_t) noexcept { api::give_back(address); }
void operator delete(void* address, const std::nothrow_t&) noexcept { api::give_back(address); }
void operator delete[](void* address, const std::nothrow_t&) noexcept { api::give_back(address); }
void operator delete(void* address, std::align_val_t) noexcept { api::give_back(address); }
void operator delete[](void* address, std::align_val_t) noexcept { api::give_back(address); }
void operator delete(void* address, std::size_t, std::align_val_t) noexcept { api::give_back(address); }
void operator delete[](void* address, std::size_t, std::align_val_t) noexcept { api::give_back(address); }
void operator delete(void* address, std::align_val_t, const std::nothrow_t&) noexcept { api::give_back(address); }
void operator delete[](void* address, std::align_val_t, const std::nothrow_t&) noexcept { api::give_back(address); }
