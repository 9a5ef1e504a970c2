#include "platform/desktop/lowmemory.h"

#include <QSemaphore>
#include <QThreadPool>

#include <gmp.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

namespace platform {

namespace {

constexpr int kPaintingThreads = 4;
// Above the largest block the C library keeps for itself once freed, so that letting it go
// gives the address space back.
constexpr std::size_t kReserveBytes = std::size_t(40) << 20;
void* g_reserve = nullptr;

void* allocate(std::size_t size)
{
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc();
}

void* reallocate(void* memory, std::size_t /*old*/, std::size_t size)
{
    // The block stays as it was when no larger one is to be had: the number it holds is whole.
    if (void* grown = std::realloc(memory, size))
        return grown;
    throw std::bad_alloc();
}

void release(void* memory, std::size_t /*size*/)
{
    std::free(memory);
}

} // namespace

void throwWhenBigNumbersRunOutOfMemory()
{
    mp_set_memory_functions(&allocate, &reallocate, &release);
}

void holdMemoryReserve() noexcept
{
    if (!g_reserve)
        g_reserve = std::malloc(kReserveBytes);
}

void releaseMemoryReserve() noexcept
{
    std::free(g_reserve);
    g_reserve = nullptr;
}

void keepPaintingThreads()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = std::min(kPaintingThreads, std::max(1, pool->maxThreadCount()));
    pool->setMaxThreadCount(threads);
    pool->setExpiryTimeout(-1);
    // Each task holds its thread until all have started: the pool has to start every one.
    struct Start {
        QSemaphore started;
        QSemaphore go;
    };
    const auto start = std::make_shared<Start>();
    for (int i = 0; i < threads; ++i)
        pool->start([start] {
            start->started.release();
            start->go.acquire();
        });
    start->started.acquire(threads);
    start->go.release(threads);
}

} // namespace platform
