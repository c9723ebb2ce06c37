#pragma once
// Polls a condition for tests that wait on audio running on another thread.

#include <chrono>
#include <functional>
#include <thread>

// Polls until the condition holds or a few seconds have passed.
inline bool Eventually(const std::function<bool()>& condition) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}
