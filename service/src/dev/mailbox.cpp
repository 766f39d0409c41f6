/*
 * Builds messages, stamps them and keeps the newest in a deque, printing one console line for
 * each. The send methods and deliver end in keep, which alone adds to the deque. deliver first
 * consults the armed failure, and when one is left it returns the outcome without reaching keep.
 * One mutex guards both the deque and the armed failure.
 */
#include "dev/mailbox.h"

#include "clock/iso_time.h"
#include "crypto/random.h"

namespace ardoxa {

namespace {
constexpr size_t kMessagesKept = 500;
}

Mailbox::Mailbox(const Clock& clock, std::ostream& out) : clock_(clock), out_(out) {}

void Mailbox::send_sign_in_code(const std::string& to, const std::string& code, int minutes_valid) {
  MailMessage message;
  message.to = to;
  message.subject = "Votre code de connexion Ardoxa : " + code;
  message.text = "Bonjour,\n\nVotre code de connexion Ardoxa est " + code + ".\nIl est valable " +
                 std::to_string(minutes_valid) +
                 " minutes et ne sert qu'une fois.\n\nSi vous n'avez rien demandé, ignorez ce message.\n";
  message.kind = "CODE_CONNEXION";
  message.code = code;
  keep(std::move(message), "code de connexion pour " + to + " : " + code);
}

void Mailbox::send_pairing_code(const std::string& to, const std::string& member_name,
                                const std::string& code) {
  MailMessage message;
  message.to = to;
  message.subject = "Code d'accès Ardoxa pour " + member_name;
  message.text = "Bonjour,\n\nDonnez ce code à " + member_name + " : " + code +
                 "\nIl marche une seule fois, pendant 24 heures.\n";
  message.kind = "CODE_ACCES";
  message.code = code;
  keep(std::move(message), "code d'accès pour " + member_name + " (" + to + ") : " + code);
}

void Mailbox::send_message(const std::string& to, const std::string& subject, const std::string& text) {
  MailMessage message;
  message.to = to;
  message.subject = subject;
  message.text = text;
  message.kind = "MESSAGE";
  keep(std::move(message), "message pour " + to + " : " + subject);
}

std::optional<std::string> Mailbox::deliver(const OutgoingMessage& outgoing) {
  {
    // The lock covers only this block because keep locks the same mutex, which is not recursive:
    // holding it through the call below would deadlock.
    std::lock_guard lock(mutex_);
    if (delivery_failure_ && delivery_failure_->remaining > 0) {
      const std::string outcome = delivery_failure_->outcome;
      // The outcome was copied before this reset destroys it. Armed with 2, the first delivery
      // leaves 1, the second clears the failure, and the third is kept.
      if (--delivery_failure_->remaining == 0) delivery_failure_.reset();
      return outcome;
    }
  }
  MailMessage message;
  message.to = outgoing.to;
  message.to_name = outgoing.to_name;
  message.subject = outgoing.subject;
  message.text = outgoing.text;
  message.attachments = outgoing.attachments;
  message.kind = "MESSAGE";
  keep(std::move(message), "message pour " + outgoing.to + " : " + outgoing.subject);
  return std::nullopt;
}

void Mailbox::arm_delivery_failure(const std::string& outcome, int times) {
  std::lock_guard lock(mutex_);
  if (times <= 0)
    delivery_failure_.reset();
  else
    delivery_failure_ = ArmedDeliveryFailure{outcome, times};
}

std::optional<ArmedDeliveryFailure> Mailbox::armed_delivery_failure() const {
  std::lock_guard lock(mutex_);
  return delivery_failure_;
}

void Mailbox::clear_delivery_failure() {
  std::lock_guard lock(mutex_);
  delivery_failure_.reset();
}

void Mailbox::keep(MailMessage message, const std::string& console_line) {
  message.id = new_uuid();
  message.sent_at = iso_utc(clock_.now());
  std::lock_guard lock(mutex_);
  messages_.push_front(std::move(message));
  // Each call adds one message, so dropping one from the back is enough to hold the limit: the
  // 501st pushes out the oldest.
  if (messages_.size() > kMessagesKept) messages_.pop_back();
  // Printed under the lock, so lines from concurrent sends do not mix and come out in the order
  // the messages were stored.
  out_ << console_line << std::endl;
}

std::vector<MailMessage> Mailbox::messages() const {
  std::lock_guard lock(mutex_);
  return {messages_.begin(), messages_.end()};
}

void Mailbox::clear() {
  std::lock_guard lock(mutex_);
  messages_.clear();
}

}  // namespace ardoxa
