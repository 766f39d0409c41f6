/*
 * Sets the deadline on construction and sleeps until then on destruction, after exceptions too.
 */
#include "domains/session/even_answer_time.h"

#include <thread>

namespace ardoxa {

EvenAnswerTime::EvenAnswerTime() : until_(std::chrono::steady_clock::now() + kEvenAnswerTime) {}

EvenAnswerTime::~EvenAnswerTime() { std::this_thread::sleep_until(until_); }

}  // namespace ardoxa
