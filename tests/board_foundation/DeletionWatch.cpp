/*
 * Replaces the global operator new and delete so that each release is compared with a fixed table
 * of watched addresses, and a match sets the flag beside the address. A test calls watch before
 * the object can be freed and wasDeleted afterwards. An entry stays until clear empties the table,
 * and a watch that finds no free slot aborts.
 */
#include "DeletionWatch.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
constexpr int Capacity = 64;
std::atomic<const void *> watched[Capacity];
std::atomic<bool> deleted[Capacity];

void noteRelease(void *pointer)
{
    if (!pointer)
        return;
    for (int i = 0; i < Capacity; ++i) {
        if (watched[i].load(std::memory_order_relaxed) == pointer)
            deleted[i] = true;
    }
}
} // namespace

void DeletionWatch::watch(const void *pointer)
{
    for (int i = 0; i < Capacity; ++i) {
        if (!watched[i].load()) {
            // Reset before the address is stored, so that a matching release can't have its mark
            // wiped.
            deleted[i] = false;
            watched[i] = pointer;
            return;
        }
    }
    std::abort();
}

bool DeletionWatch::wasDeleted(const void *pointer)
{
    for (int i = 0; i < Capacity; ++i)
        if (watched[i].load() == pointer && deleted[i])
            return true;
    return false;
}

void DeletionWatch::clear()
{
    for (int i = 0; i < Capacity; ++i) {
        watched[i] = nullptr;
        deleted[i] = false;
    }
}

// The replacements keep new and delete on malloc and free, so sanitizers see
// matching pairs.
void *operator new(std::size_t size)
{
    if (void *pointer = std::malloc(size ? size : 1))
        return pointer;
    throw std::bad_alloc();
}

void operator delete(void *pointer) noexcept
{
    noteRelease(pointer);
    std::free(pointer);
}

void operator delete(void *pointer, std::size_t) noexcept
{
    noteRelease(pointer);
    std::free(pointer);
}
