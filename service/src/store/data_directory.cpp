/*
 * Prepares the data directory at start and decides between a new data file and an existing one.
 * Permissions are tightened on the directory first, then on the files SQLite may have left in it.
 * Problems found on the way become StartRefused with the path in the message.
 */
#include "store/data_directory.h"

#include <sys/stat.h>

#include <filesystem>

namespace ardoxa {

namespace fs = std::filesystem;

void keep_private(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // A missing path is normal here: the WAL and shared-memory files often do not exist.
  if (error || !fs::exists(status)) return;
  const fs::perms others = fs::perms::group_all | fs::perms::others_all;
  // Mode 0644 masked with 077 leaves 044, so the group and other bits are removed and the file
  // ends at 0600; the owner's bits are not touched.
  if ((status.permissions() & others) == fs::perms::none) return;
  fs::permissions(path, others, fs::perm_options::remove, error);
  if (error) {
    throw StartRefused("Les droits de " + path +
                       " ne peuvent pas être réservés à son propriétaire : " + error.message() + ".");
  }
}

DataFile prepare_data_directory(const std::string& dir, const std::string& file_name) {
  // Whatever the service creates is for its user only.
  umask(077);
  std::error_code error;
  const fs::path directory(dir);
  if (!fs::exists(directory, error)) {
    fs::create_directories(directory, error);
    if (error)
      throw StartRefused("Le dossier de données " + dir + " ne peut pas être créé : " + error.message() +
                         ".");
  }
  if (!fs::is_directory(directory, error)) {
    throw StartRefused("Le dossier de données " + dir + " n'est pas un dossier : le service ne démarre pas.");
  }
  keep_private(dir);

  DataFile file{(directory / file_name).string(), false};
  const fs::file_status status = fs::status(file.path, error);
  if (!fs::exists(status)) {
    file.is_new = true;
    return file;
  }
  if (!fs::is_regular_file(status)) {
    throw StartRefused("Le fichier de données " + file.path +
                       " n'est pas un fichier ordinaire : le service ne démarre pas.");
  }
  // SQLite accepts a zero-byte file as a valid empty database, so without this test lost data
  // would look like a fresh start.
  if (fs::file_size(file.path, error) == 0 && !error) {
    throw StartRefused("Le fichier de données " + file.path +
                       " est vide (0 octet) : le service ne démarre pas et n'y touche pas ; s'il ne contient "
                       "vraiment rien à garder, supprimez-le pour repartir de zéro.");
  }
  keep_private(file.path);
  keep_private(file.path + "-wal");
  keep_private(file.path + "-shm");
  return file;
}

}  // namespace ardoxa
