#include "domains/actions/action_executor.h"

#include <iostream>

#include "domains/actions/actions_engine.h"
#include "domains/domain_module.h"

namespace ardoxa::actions {

namespace {

using nlohmann::json;

constexpr std::chrono::milliseconds kLookEvery(500);

// The text as the client receives it: the deposit link in place of the marker.
std::string text_to_send(const Action& action, const std::string& link) {
  std::string text = action.payload.at("text").get<std::string>();
  if (action.kind != kDepotEmail) return text;
  const size_t at = text.find(kLinkMarker);
  if (at != std::string::npos) text.replace(at, kLinkMarker.size(), link);
  return text;
}

// The module that sends actions of this kind, if one adds to their sending.
const SendingSeam* seam_of(const std::string& kind) {
  for (const DomainModule& module : domain_modules()) {
    if (module.sending.sends(kind)) return &module.sending;
  }
  return nullptr;
}

// The files of the message: read again by the module of its kind, or named
// after the payload. None when they no longer match what was approved.
std::optional<std::vector<MailAttachment>> attachments_of(Services& services, const Action& action,
                                                          const SendingSeam* seam) {
  if (seam && seam->attachments) {
    return services.database.read([&](Connection& db) { return seam->attachments(db, action); });
  }
  std::vector<MailAttachment> files;
  for (const std::string& name : attachment_names(action.kind, action.payload))
    files.push_back({.name = name, .type = std::nullopt, .size = std::nullopt, .sha256 = std::nullopt});
  return files;
}

// Sends one claimed action; the failure's outcome, or nothing once sent.
std::optional<std::string> send(Services& services, const Action& action, const SendingSeam* seam,
                                TimePoint now) {
  std::string link;
  if (action.kind == kDepotEmail) {
    const auto valid = action.valid_link(now);
    // The folder revoked the link since the approval: nothing leaves.
    if (!valid) return kDeliveryError;
    link = *valid;
  }
  auto attachments = attachments_of(services, action, seam);
  // The document changed since the approval: nothing leaves.
  if (!attachments) return kDeliveryError;
  OutgoingMessage message;
  message.to = action.payload.at("to").get<std::string>();
  const json& to_name = action.payload.at("toName");
  if (to_name.is_string()) message.to_name = to_name.get<std::string>();
  message.subject = action.payload.at("subject").get<std::string>();
  message.text = text_to_send(action, link);
  message.attachments = std::move(*attachments);
  return services.mailbox.deliver(message);
}

}  // namespace

int run_due(Services& services, TimePoint now) {
  const std::vector<Action> due =
      services.database.read([&](Connection& db) { return execution::due(db, now); });
  int ran = 0;
  for (const Action& action : due) {
    // A cancellation may have come first: then this action is no longer ours.
    if (!services.database.write([&](Connection& db) { return execution::claim(db, action.id, now); }))
      continue;
    const SendingSeam* seam = seam_of(action.kind);
    std::optional<std::string> failure;
    try {
      failure = send(services, action, seam, now);
    } catch (const std::exception& error) {
      std::cerr << "envoi de l'action " << action.id << " : " << error.what() << std::endl;
      failure = kDeliveryUnconfirmed;
    }
    services.database.write([&](Connection& db) {
      const TimePoint done_at = services.clock.now();
      execution::finish(db, action.id, failure, done_at);
      if (!failure && seam && seam->delivered) seam->delivered(db, action, done_at);
    });
    ++ran;
  }
  return ran;
}

ActionExecutor::ActionExecutor(Services& services) : services_(services) {
  services_.database.write([&](Connection& db) { execution::fail_interrupted(db, services_.clock.now()); });
  thread_ = std::thread([this] { loop(); });
}

ActionExecutor::~ActionExecutor() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void ActionExecutor::loop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    lock.unlock();
    try {
      run_due(services_, services_.clock.now());
    } catch (const std::exception& error) {
      // The store was busy or failed: the next look tries again.
      std::cerr << "exécution des actions : " << error.what() << std::endl;
    }
    lock.lock();
    wake_.wait_for(lock, kLookEvery, [this] { return stopping_; });
  }
}

std::unique_ptr<BackgroundWork> start_executor(Services& services) {
  return std::make_unique<ActionExecutor>(services);
}

}  // namespace ardoxa::actions
