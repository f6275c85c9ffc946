#pragma once

// An allocator for the picture's large buffers, which are filled from start to end right after
// they are allocated. Touching fresh memory page by page takes one page fault per 4 KiB, and on
// virtual machines those faults cost more than decoding the picture (123 of them for the window's
// background); one mmap with MAP_POPULATE backs the whole block at once. Small blocks, and every
// block under AddressSanitizer (which watches the bounds of heap blocks only), come from the heap.

#include <cstddef>
#include <new>
#include <sys/mman.h>

namespace quadratic {

template <typename T> class PopulatedAllocator {
public:
    using value_type = T;

    PopulatedAllocator() = default;
    template <typename U> PopulatedAllocator(const PopulatedAllocator<U>&) noexcept { }

    T* allocate(std::size_t count)
    {
        const std::size_t bytes = count * sizeof(T);
        if (!mapped(bytes))
            return static_cast<T*>(::operator new(bytes));
        void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
            MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (block == MAP_FAILED)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }

    void deallocate(T* block, std::size_t count) noexcept
    {
        const std::size_t bytes = count * sizeof(T);
        if (mapped(bytes))
            ::munmap(block, bytes);
        else
            ::operator delete(block);
    }

    friend bool operator==(const PopulatedAllocator&, const PopulatedAllocator&) = default;

private:
    static bool mapped(std::size_t bytes) { return bytes >= mappedFrom; }

    // Blocks from this size on are mapped; the heap serves smaller ones from memory it already
    // has. Under AddressSanitizer none are mapped, so that it watches the bounds of every block.
#ifdef QUADRATIC_ADDRESS_SANITIZER
    static constexpr std::size_t mappedFrom = static_cast<std::size_t>(-1);
#else
    static constexpr std::size_t mappedFrom = 256 * 1024;
#endif
};

}
