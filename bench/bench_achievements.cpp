// Time and heap allocations of one achievements frame (rc_client_do_frame) on a 64 KiB memory whose bytes change
// every frame, with a game of 200 achievements (8-, 16- and 32-bit reads, deltas, hit counts, AddSource chains) and
// 20 leaderboards served by the fake achievements service on loopback.
// Usage: bench_achievements [frames, default 20000]. Run it with its own settings folders (scripts/test-env.sh).
#include "achievements/RANetworkHandler.h"
#include "achievements/rc_client.h"
#include "support/FakeAchievementsService.h"

#include "BenchAchievementsGame.h"

#include <rcheevos/rc_api_request.h>

#include <QCoreApplication>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

// Counted only on the frame thread, only inside a frame.
thread_local bool t_counting = false;
// Only the frame thread adds to it and only the total matters, so the additions can be relaxed.
std::atomic<uint64_t> g_allocations{0};

uint8_t g_memory[0x10000];
RANetworkHandler* g_handler = nullptr;
std::atomic<int> g_completions{0};
std::atomic<int> g_result{1};
std::atomic<int> g_events{0};

// Memory callback for the client. The return value is the number of bytes copied: 0 for an address
// past the end, fewer than asked at the edge.
uint32_t readMemory(uint32_t address, uint8_t* buffer, uint32_t count, rc_client_t*)
{
    if (address >= sizeof(g_memory))
        return 0;
    // The check above keeps this subtraction from wrapping. A read of 4 bytes at 0xFFFE gives 2.
    const uint32_t available = std::min<uint32_t>(count, sizeof(g_memory) - address);
    for (uint32_t i = 0; i < available; ++i)
        buffer[i] = g_memory[address + i];
    return available;
}

// Hands each client request to the network handler, so g_handler must be set before the first
// request and outlive the client.
void serverCall(const rc_api_request_t* request, rc_client_server_callback_t callback, void* data, rc_client_t*)
{
    g_handler->performRequest(request, callback, data);
}

void completed(int result, const char*, rc_client_t*, void*)
{
    // The result is stored before the count goes up, because main() waits for the count and then
    // reads the result.
    g_result = result;
    g_completions++;
}

void countEvent(const rc_client_event_t*, rc_client_t*)
{
    g_events++;
}

uint32_t g_random = 0x12345678u;
uint32_t nextRandom()
{
    // An xorshift step: the state must never be zero, or it would stay zero. The fixed seed gives
    // every run the same memory changes.
    g_random ^= g_random << 13;
    g_random ^= g_random >> 17;
    g_random ^= g_random << 5;
    return g_random;
}

FakeAchievementsService::Game benchGame()
{
    return benchAchievementsGame(0xF000u);
}

} // namespace

extern "C" {
// Defined in the executable, these three take the place of the C library's functions for the whole
// process and pass the work on to glibc's own allocator. free() needs no counterpart, since the
// memory is still glibc's. C++ new is counted too, as it calls malloc.
void* malloc(size_t size)
{
    if (t_counting)
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size)
{
    if (t_counting)
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, size_t size)
{
    // A realloc counts as one allocation even when the block is resized in place.
    if (t_counting)
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number reads as 0 and becomes 100 frames. The minimum also guarantees a
    // second element for the "max of the others" figure below.
    const int frames = argc > 1 ? std::max(100, std::atoi(argv[1])) : 20000;

    FakeAchievementsService service;
    if (!service.start()) {
        std::fprintf(stderr, "The fake service did not start.\n");
        return 1;
    }
    FakeAchievementsService::User user;
    user.name = QStringLiteral("Bench");
    user.password = QStringLiteral("bench-password");
    user.token = QStringLiteral("bench-token");
    service.addUser(user);
    const QString hash = QStringLiteral("AB12AB12AB12AB12AB12AB12AB12AB12");
    service.addGame(benchGame(), {hash});
    const QByteArray base = service.baseUrl().toString().toUtf8();
    // Both hosts must point at the loopback service before the login, or the requests would go to
    // the library's default host.
    rc_api_set_host(base.constData());
    rc_api_set_image_host(base.constData());

    g_handler = new RANetworkHandler();
    rc_client_t* client = rc_client_create(readMemory, serverCall);
    rc_client_set_hardcore_enabled(client, 0);
    rc_client_set_event_handler(client, countEvent);
    rc_client_begin_login_with_token(client, "Bench", "bench-token", completed, nullptr);
    // qWaitFor runs the event loop while it waits. A failed login also counts as a completion, so
    // the result is checked as well as the count.
    if (!QTest::qWaitFor([] { return g_completions.load() == 1; }, 20000) || g_result != RC_OK) {
        std::fprintf(stderr, "Login failed.\n");
        return 1;
    }
    const QByteArray hashBytes = hash.toUtf8();
    rc_client_begin_load_game(client, hashBytes.constData(), completed, nullptr);
    // The counter is not reset between the steps, so the second completion brings it to 2.
    if (!QTest::qWaitFor([] { return g_completions.load() == 2; }, 20000) || g_result != RC_OK) {
        std::fprintf(stderr, "Game load failed.\n");
        return 1;
    }
    rc_client_user_game_summary_t summary{};
    rc_client_get_user_game_summary(client, &summary);

    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(frames));
    int framesWithAllocations = 0;
    for (int frame = 0; frame < frames; ++frame) {
        // The low 16 bits choose the address and the top 8 the value. At most 4096 of the 65536
        // bytes change per frame, fewer when an address repeats. This stays outside the timed
        // part.
        for (int i = 0; i < 4096; ++i) {
            const uint32_t value = nextRandom();
            g_memory[value & 0xFFFF] = static_cast<uint8_t>(value >> 24);
        }
        const uint64_t before = g_allocations.load();
        // Counting starts before the clock is read and stops after it, so neither the memory
        // changes nor the bookkeeping below is counted.
        t_counting = true;
        const auto start = std::chrono::steady_clock::now();
        rc_client_do_frame(client);
        const auto end = std::chrono::steady_clock::now();
        t_counting = false;
        if (g_allocations.load() != before)
            ++framesWithAllocations;
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        // Lets network replies and other queued events run now and then, outside the timed and
        // counted part.
        if (frame % 1000 == 0)
            QCoreApplication::processEvents();
    }

    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (const double value : micros)
        sum += value;
    // For 20000 frames this is index 19800 of the sorted times. The minimum keeps the index inside
    // the vector.
    const double p99 = sorted[std::min(sorted.size() - 1, static_cast<size_t>(sorted.size() * 0.99))];
    std::printf("achievements: %u core, %u unsupported; leaderboards: 20; frames: %d; events: %d\n",
                summary.num_core_achievements, summary.num_unsupported_achievements, frames, g_events.load());
    std::printf("frame time: mean %.2f us, p50 %.2f us, p99 %.2f us, max %.2f us\n", sum / frames,
                sorted[sorted.size() / 2], p99, sorted.back());
    std::printf("first frame (address check) %.2f us; max of the others %.2f us\n", micros.front(),
                *std::max_element(micros.begin() + 1, micros.end()));
    std::printf("heap allocations: %.4f per frame (%llu in all), %d frames with any\n",
                static_cast<double>(g_allocations.load()) / frames,
                static_cast<unsigned long long>(g_allocations.load()), framesWithAllocations);

    // Gives requests that the frames started half a second of event loop to finish before the
    // teardown. The handler is deleted after the client, because serverCall uses it.
    QTest::qWait(500);
    g_handler->abortAll();
    rc_client_destroy(client);
    delete g_handler;
    return 0;
}
