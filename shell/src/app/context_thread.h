// Runs the construction of the application context on a short-lived worker
// thread with a large stack while the calling thread waits.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace ardoxa {

inline constexpr std::size_t kContextStackSize = 8 * 1024 * 1024;

// Runs `work` on a new thread whose stack is `stack_size` bytes and waits for
// it. Returns an empty string, or why the thread could not be started.
std::string run_on_worker(std::function<void()> work, std::size_t stack_size = kContextStackSize);

}  // namespace ardoxa
