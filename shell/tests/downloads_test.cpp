/*
 * Tests the path from a suggested file name to a reserved file. safe_download_name cleans the
 * name, numbered_name makes the variants, and reserve_free_name tries them in turn through a
 * callback that creates the file or says why not. The callback is a fake in the first reservation
 * tests and create_exclusive, working in a temporary folder, in the later ones. The choice of the
 * download folder is tested last, on plain strings.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "downloads/download_folder.h"
#include "downloads/download_name.h"

namespace ardoxa {
namespace {

struct NameCase {
  const char* suggested;
  const char* safe;
};

// What follows the last slash or backslash is kept, control characters are dropped and outer
// spaces are trimmed. If nothing usable remains, as with "rapport/" or "a/..", the name becomes
// "fichier".
TEST(SafeDownloadName, KeepsTheFileInsideTheFolder) {
  const NameCase cases[] = {
      {"D-2026-0001.pdf", "D-2026-0001.pdf"},
      {"Dossier - Rénovation Martin.zip", "Dossier - Rénovation Martin.zip"},
      {"../../.bashrc", ".bashrc"},
      {"/etc/passwd", "passwd"},
      {"..\\..\\Windows\\evil.exe", "evil.exe"},
      {"rapport/", "fichier"},
      {"..", "fichier"},
      {".", "fichier"},
      {"a/..", "fichier"},
      {"", "fichier"},
      {"   ", "fichier"},
      {"  devis .pdf  ", "devis .pdf"},
      {"fac\ntu\x01re\x7f.pdf", "facture.pdf"},
      {"\xc2\x85note\xc2\x9f.txt", "note.txt"},  // C1 controls
      {"\x01\x02", "fichier"},
      {"caf\xe9.pdf", "caf\xef\xbf\xbd.pdf"},  // invalid UTF-8 replaced
      {"Devis lot 2 - signé.pdf", "Devis lot 2 - signé.pdf"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(safe_download_name(c.suggested), c.safe) << c.suggested;
}

TEST(SafeDownloadName, CutsLongNamesOnACharacterAndKeepsTheExtension) {
  const std::string stem(300, 'a');
  // The limit is 200 bytes, extension included: 196 letters and the 4 bytes of ".pdf".
  EXPECT_EQ(safe_download_name(stem + ".pdf"), std::string(196, 'a') + ".pdf");
  std::string accents;
  for (int i = 0; i < 150; ++i) accents += "é";  // 2 bytes each
  const std::string cut = safe_download_name(accents);
  EXPECT_EQ(cut.size(), 200u);
  EXPECT_EQ(cut, accents.substr(0, 200));
  // One byte for "x" and 99 accented letters of 2 bytes make 199. Byte 200 would be the first half
  // of the next letter, so that letter is left out whole.
  const std::string odd = "x" + accents;  // the cut falls inside a character
  EXPECT_EQ(safe_download_name(odd).size(), 199u);
}

struct NumberCase {
  const char* name;
  int n;
  const char* numbered;
};

// Number 1 leaves the name as it is, so the first duplicate gets (2). A leading dot does not start
// an extension: ".bashrc" becomes ".bashrc (2)".
TEST(NumberedName, PutsTheNumberBeforeTheLastExtension) {
  const NumberCase cases[] = {
      {"x.pdf", 1, "x.pdf"},
      {"x.pdf", 2, "x (2).pdf"},
      {"x.pdf", 13, "x (13).pdf"},
      {"x", 2, "x (2)"},
      {"archive.tar.gz", 3, "archive.tar (3).gz"},
      {".bashrc", 2, ".bashrc (2)"},
      {"Dossier - A. Martin.zip", 2, "Dossier - A. Martin (2).zip"},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(numbered_name(c.name, c.n), c.numbered) << c.name;
}

TEST(ReserveFreeName, TakesTheFirstFreeName) {
  struct Case {
    std::set<std::string> taken;
    const char* name;
    const char* chosen;
  };
  const Case cases[] = {
      {{}, "x.pdf", "/d/x.pdf"},
      {{"/d/x.pdf"}, "x.pdf", "/d/x (2).pdf"},
      {{"/d/x.pdf", "/d/x (2).pdf", "/d/x (3).pdf"}, "x.pdf", "/d/x (4).pdf"},
      {{"/d/x (2).pdf"}, "x.pdf", "/d/x.pdf"},
      {{"/d/notes"}, "notes", "/d/notes (2)"},
  };
  for (const Case& c : cases) {
    std::set<std::string> taken = c.taken;
    // The set plays the folder: insert both checks and takes the path, and reports false if it was
    // already there, much as an exclusive create does.
    const std::string chosen = reserve_free_name("/d", c.name, [&](const std::string& path) {
      return taken.insert(path).second ? CreateResult::kCreated : CreateResult::kTaken;
    });
    EXPECT_EQ(chosen, c.chosen) << c.name;
  }
}

// A refusal other than "taken" ends the search with an empty path. Trying further numbers would
// not help, as this callback refuses every name.
TEST(ReserveFreeName, GivesUpWhenTheFolderRefuses) {
  EXPECT_EQ(
      reserve_free_name("/d", "x.pdf", [](const std::string&) { return CreateResult::kFailed; }),
      "");
}

class DownloadFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so the pattern must be a writable array
    // and is read after the call.
    char pattern[] = "/tmp/ardoxa-downloads-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

// The first reservation leaves "x (2).pdf" on disk, which is why the second gets (3) although
// nothing was written to it. The earlier file must keep its content.
TEST_F(DownloadFolderTest, ReservesAtomicallyAndNeverReusesAName) {
  std::ofstream(dir_ / "x.pdf") << "earlier";
  const std::string first = reserve_free_name(dir_.string(), "x.pdf", create_exclusive);
  const std::string second = reserve_free_name(dir_.string(), "x.pdf", create_exclusive);
  EXPECT_EQ(first, (dir_ / "x (2).pdf").string());
  EXPECT_EQ(second, (dir_ / "x (3).pdf").string());
  std::ifstream earlier(dir_ / "x.pdf");
  std::string kept;
  earlier >> kept;
  EXPECT_EQ(kept, "earlier");
}

// The link itself occupies the name. Following it would send the download to the link's target,
// outside the folder.
TEST_F(DownloadFolderTest, TreatsASymbolicLinkAsTaken) {
  std::filesystem::create_symlink("/etc/hostname", dir_ / "x.pdf");
  EXPECT_EQ(create_exclusive((dir_ / "x.pdf").string()), CreateResult::kTaken);
  EXPECT_EQ(reserve_free_name(dir_.string(), "x.pdf", create_exclusive),
            (dir_ / "x (2).pdf").string());
}

TEST_F(DownloadFolderTest, FailsInAMissingFolder) {
  // Must differ from kTaken, which would make reserve_free_name go on to the next number.
  EXPECT_EQ(create_exclusive((dir_ / "absent" / "x.pdf").string()), CreateResult::kFailed);
}

// Trailing slashes are ignored on both sides of the comparison with the home folder, so
// "/home/ana/" still counts as "/home/ana" and gives its Downloads folder. An unset and an empty
// setting are treated alike.
TEST(ChooseDownloadFolder, UsesTheConfiguredFolderButNeverTheHomeFolder) {
  struct Case {
    std::optional<std::string_view> configured;
    const char* home;
    const char* chosen;
  };
  const Case cases[] = {
      {"/home/ana/Téléchargements", "/home/ana", "/home/ana/Téléchargements"},
      {"/mnt/partage/", "/home/ana", "/mnt/partage"},
      {std::nullopt, "/home/ana", "/home/ana/Downloads"},
      {"", "/home/ana", "/home/ana/Downloads"},
      {"/home/ana", "/home/ana", "/home/ana/Downloads"},
      {"/home/ana/", "/home/ana", "/home/ana/Downloads"},
      {"/home/ana", "/home/ana/", "/home/ana/Downloads"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(choose_download_folder(c.configured, c.home), c.chosen)
        << (c.configured ? std::string(*c.configured) : "(none)");
  }
}

}  // namespace
}  // namespace ardoxa
