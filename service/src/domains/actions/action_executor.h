// The executor of approved actions: a worker on the service's clock that
// carries out each approved action once its time has come (EXECUTING, the
// message through the sending service, then DONE or FAILED). It looks twice a
// second, so moving the development clock (/dev/clock) moves it too.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "app/services.h"
#include "domains/domain_module.h"

namespace ardoxa::actions {

// Carries out the approved actions due at `now`; returns how many ran.
int run_due(Services& services, TimePoint now);

class ActionExecutor : public BackgroundWork {
public:
  // Ends the actions a stopped service left EXECUTING (FAILED INCERTAIN),
  // then starts looking; overdue approved actions run at once.
  explicit ActionExecutor(Services& services);
  ~ActionExecutor() override;

private:
  void loop();

  Services& services_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

std::unique_ptr<BackgroundWork> start_executor(Services& services);

}  // namespace ardoxa::actions
