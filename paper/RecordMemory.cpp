#include "paper/RecordMemory.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <new>

#include <sys/mman.h>

namespace paper {
namespace {

constexpr std::size_t kPageBytes = 2 << 20;

// Aligned to its size, so that a block's address gives its page.
struct alignas(kPageBytes) Page {
    static void release(Page* page) {
        if (page && --page->users == 0) {
            delete page;
        }
    }

    // The blocks in use, and the thread that is cutting from it.
    std::atomic<int> users{1};
    char bytes[kPageBytes - sizeof users];
};

// Where one thread cuts its next block.
struct Cursor {
    ~Cursor() { Page::release(page); }

    void turnPage() {
        Page::release(std::exchange(page, nullptr));
        void* const memory = operator new(kPageBytes, std::align_val_t(kPageBytes));
        // Only advice: a kernel that refuses it gives ordinary pages.
        madvise(memory, kPageBytes, MADV_HUGEPAGE);
        madvise(memory, kPageBytes, MADV_POPULATE_WRITE);
        page = new (memory) Page;
        next = page->bytes;
        left = sizeof page->bytes;
    }

    Page* page = nullptr;
    void* next = nullptr;
    std::size_t left = 0;
};

class RecordMemory : public std::pmr::memory_resource {
    void* do_allocate(std::size_t size, std::size_t alignment) override {
        thread_local Cursor cursor;
        while (!std::align(alignment, size, cursor.next, cursor.left)) {
            cursor.turnPage();
        }
        ++cursor.page->users;
        cursor.left -= size;
        return std::exchange(cursor.next, static_cast<char*>(cursor.next) + size);
    }

    void do_deallocate(void* block, std::size_t, std::size_t) override {
        Page::release(reinterpret_cast<Page*>(reinterpret_cast<std::uintptr_t>(block) & ~(kPageBytes - 1)));
    }

    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }
};

}  // namespace

std::pmr::memory_resource& recordMemory() {
    static RecordMemory memory;
    return memory;
}

}  // namespace paper
