#pragma once
// Waits on what a test does not drive itself: a process, a display, a file, another thread.

#include <chrono>
#include <functional>
#include <thread>

// The bound of every such wait, which a sanitizer build on a machine with every core busy meets.
// A wait ends as soon as its condition holds: only a failing test waits this long.
inline constexpr std::chrono::seconds kWaitLimit = std::chrono::minutes(3);

// Polls until the condition holds (true) or kWaitLimit has passed (false).
inline bool Eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds interval = std::chrono::milliseconds(10)) {
  const auto end = std::chrono::steady_clock::now() + kWaitLimit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(interval);
  }
  return true;
}
