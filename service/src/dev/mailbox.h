// The e-mails the service would have sent. This development service sends
// none: it keeps the last messages in memory (never on disk, since they
// carry codes in the clear), shows them at GET /dev/mailbox and prints each
// code on its standard output. It also stands for the sending service that
// carries out approved messages (`deliver`), which a development control can
// make refuse or fail the next sends.
#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "clock/clock.h"

namespace ardoxa {

// A file a message carries: its name, and when the sending module gives
// them, its type, its size in bytes and its SHA-256.
struct MailAttachment {
  std::string name;
  std::optional<std::string> type;
  std::optional<long long> size;
  std::optional<std::string> sha256;
};

struct MailMessage {
  std::string id;
  std::string to;
  std::string subject;
  std::string text;
  std::string kind;  // CODE_CONNEXION, CODE_ACCES or MESSAGE
  std::optional<std::string> code;
  std::string sent_at;
  std::optional<std::string> to_name;
  std::vector<MailAttachment> attachments;
};

// A message to a client, carried out once approved.
struct OutgoingMessage {
  std::string to;
  std::optional<std::string> to_name;
  std::string subject;
  std::string text;
  std::vector<MailAttachment> attachments;
};

// How a send through the sending service can fail: refused (address or
// content), an error, or not confirmed.
inline constexpr const char* kDeliveryRefused = "REFUSE";
inline constexpr const char* kDeliveryError = "ERREUR";
inline constexpr const char* kDeliveryUnconfirmed = "INCERTAIN";

struct ArmedDeliveryFailure {
  std::string outcome;  // REFUSE, ERREUR or INCERTAIN
  int remaining = 0;
};

class Mailbox {
public:
  Mailbox(const Clock& clock, std::ostream& out);

  void send_sign_in_code(const std::string& to, const std::string& code, int minutes_valid);
  void send_pairing_code(const std::string& to, const std::string& member_name, const std::string& code);
  void send_message(const std::string& to, const std::string& subject, const std::string& text);

  // Sends through the sending service: the message is kept (kind MESSAGE)
  // and nothing is returned; while a failure is armed, nothing is kept and
  // its outcome is returned.
  std::optional<std::string> deliver(const OutgoingMessage& message);
  // The next `times` deliveries fail with `outcome`; arming again replaces.
  void arm_delivery_failure(const std::string& outcome, int times);
  std::optional<ArmedDeliveryFailure> armed_delivery_failure() const;
  void clear_delivery_failure();

  // Newest first.
  std::vector<MailMessage> messages() const;
  void clear();

private:
  void keep(MailMessage message, const std::string& console_line);

  const Clock& clock_;
  std::ostream& out_;
  mutable std::mutex mutex_;
  std::deque<MailMessage> messages_;
  std::optional<ArmedDeliveryFailure> delivery_failure_;
};

}  // namespace ardoxa
