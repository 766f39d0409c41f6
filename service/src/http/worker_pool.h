// The threads that run request handlers. Threads are started when work
// arrives and none is free, up to a maximum; a handler that waits (a held
// operation, a long export) thus takes only its own thread, not the others'.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ardoxa {

class WorkerPool {
public:
  explicit WorkerPool(size_t most_threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void submit(std::function<void()> job);
  // Runs the jobs already given, then ends the threads.
  void stop();

private:
  void work();

  const size_t most_threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  size_t idle_ = 0;
  bool stopping_ = false;
};

}  // namespace ardoxa
