// What a module adds to the sending of its kinds of prepared actions. The
// executor (action_executor.h) asks the module of an action's kind, just
// before the message leaves, for the files it carries, read again from what
// the module stores: when they are no longer what was approved (a PDF whose
// digest is not the payload's), the action fails and nothing leaves. Once the
// message is delivered, the module records it in the same transaction that
// marks the action done (a quote's `lastEmail`).
//
//   DomainModule quotes_module() {
//     return {…, .sending = {.kinds = {actions::kQuoteEmail}, .attachments = …, .delivered = …}};
//   }
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clock/clock.h"
#include "dev/mailbox.h"
#include "domains/actions/actions_engine.h"
#include "store/database.h"

namespace ardoxa::actions {

struct SendingSeam {
  std::vector<std::string> kinds;
  // In a read transaction: the files of the message, or none when they no
  // longer match the approved payload.
  std::function<std::optional<std::vector<MailAttachment>>(Connection&, const Action&)> attachments = nullptr;
  // In the write transaction that marks the action DONE.
  std::function<void(Connection&, const Action&, TimePoint)> delivered = nullptr;

  bool sends(const std::string& kind) const;
};

}  // namespace ardoxa::actions
