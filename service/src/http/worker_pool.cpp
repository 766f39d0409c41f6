/*
 * Jobs run in arrival order on threads that submit starts on demand; one mutex guards the queue,
 * the idle count and the stop flag. stop lets the queue drain before the threads end.
 */
#include "http/worker_pool.h"

namespace ardoxa {

WorkerPool::WorkerPool(size_t most_threads) : most_threads_(most_threads < 1 ? 1 : most_threads) {}

WorkerPool::~WorkerPool() { stop(); }

void WorkerPool::submit(std::function<void()> job) {
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  jobs_.push_back(std::move(job));
  // Compares with the queue length because a notified thread still counts as idle until it wakes:
  // one idle thread and two queued jobs give 1 < 2, so another thread starts.
  if (idle_ < jobs_.size() && threads_.size() < most_threads_) {
    threads_.emplace_back([this] { work(); });
  } else {
    wake_.notify_one();
  }
}

void WorkerPool::stop() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Swapped out so that the joins below run without the mutex, which workers need to finish.
    threads.swap(threads_);
  }
  wake_.notify_all();
  for (std::thread& thread : threads) thread.join();
}

void WorkerPool::work() {
  std::unique_lock lock(mutex_);
  while (true) {
    ++idle_;
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    --idle_;
    if (jobs_.empty()) return;  // stopping, nothing left to run
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace ardoxa
