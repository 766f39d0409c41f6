// The e-mails the service would have sent. This development service sends
// none: it keeps the last messages in memory (never on disk, since they
// carry codes in the clear), shows them at GET /dev/mailbox and prints each
// code on its standard output.
#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "clock/clock.h"

namespace ardoxa {

struct MailMessage {
  std::string id;
  std::string to;
  std::string subject;
  std::string text;
  std::string kind;  // CODE_CONNEXION, CODE_ACCES or MESSAGE
  std::optional<std::string> code;
  std::string sent_at;
};

class Mailbox {
public:
  Mailbox(const Clock& clock, std::ostream& out);

  void send_sign_in_code(const std::string& to, const std::string& code, int minutes_valid);
  void send_pairing_code(const std::string& to, const std::string& member_name, const std::string& code);
  void send_message(const std::string& to, const std::string& subject, const std::string& text);

  // Newest first.
  std::vector<MailMessage> messages() const;
  void clear();

private:
  void keep(MailMessage message, const std::string& console_line);

  const Clock& clock_;
  std::ostream& out_;
  mutable std::mutex mutex_;
  std::deque<MailMessage> messages_;
};

}  // namespace ardoxa
