/*
 * Runs a callable on a POSIX thread with a chosen stack size and blocks until it ends; a failed
 * setup call becomes its error text.
 */
#include "app/context_thread.h"

#include <pthread.h>

#include <cstring>

namespace ardoxa {
namespace {

void* run_work(void* work) {
  (*static_cast<std::function<void()>*>(work))();
  return nullptr;
}

}  // namespace

std::string run_on_worker(std::function<void()> work, std::size_t stack_size) {
  pthread_attr_t attributes;
  if (int error = pthread_attr_init(&attributes); error != 0) return std::strerror(error);
  int error = pthread_attr_setstacksize(&attributes, stack_size);
  pthread_t thread;
  if (error == 0) {
    // The thread borrows the address of work, valid because the join precedes the return.
    error = pthread_create(&thread, &attributes, &run_work, &work);
  }
  pthread_attr_destroy(&attributes);
  if (error != 0) return std::strerror(error);
  pthread_join(thread, nullptr);
  return {};
}

}  // namespace ardoxa
