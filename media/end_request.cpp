/*
 * One process-wide atomic flag, once set, stays set until cleared.
 */
#include "media/end_request.h"

#include <atomic>

namespace media {

namespace {
std::atomic<bool> g_endRequested{false};
// A lock inside the atomic could deadlock against the interrupted thread.
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");
}  // namespace

void RequestEnd() noexcept {
  g_endRequested.store(true, std::memory_order_relaxed);
}

// Relaxed order suffices: the flag publishes no other data.
bool EndRequested() noexcept {
  return g_endRequested.load(std::memory_order_relaxed);
}

void ClearEndRequest() noexcept {
  g_endRequested.store(false, std::memory_order_relaxed);
}

}  // namespace media
