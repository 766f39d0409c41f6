/*
 * Builds the archive in a growing libzip memory buffer, then reads the finished bytes back into a
 * string. libzip writes the archive on closing, so the buffer is read only after zip_close has
 * succeeded. Failures at the checked steps end in a std::runtime_error.
 */
#include "domains/export/zip_archive.h"

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace ardoxa {

namespace {

// The message is composed before zip_error_fini, which releases what the error text may depend on.
[[noreturn]] void fail(const std::string& what, zip_error_t* error) {
  const std::string message = what + " : " + zip_error_strerror(error);
  zip_error_fini(error);
  throw std::runtime_error(message);
}

}  // namespace

std::string make_zip(const std::vector<ZipEntry>& entries, std::time_t modified) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!buffer) fail("archive", &error);
  // The archive takes over one reference and drops it on closing; the extra one belongs to
  // free_buffer.
  zip_source_keep(buffer);  // survives zip_close so its bytes can be read back
  const auto free_buffer = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>(buffer, zip_source_free);

  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (!archive) fail("archive", &error);
  for (const ZipEntry& entry : entries) {
    zip_int64_t index = -1;
    if (!entry.name.empty() && entry.name.back() == '/') {
      index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      // The final 0 leaves the bytes owned by the entry: libzip does not copy them, so the entries
      // must stay unchanged until zip_close.
      zip_source_t* content = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
      if (content) index = zip_file_add(archive, entry.name.c_str(), content, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
      // A successful zip_file_add takes ownership of the source; after a failure it is still ours
      // to free.
      if (index < 0) zip_source_free(content);
    }
    if (index < 0) {
      // Copied first, because zip_discard frees the archive that holds this text.
      const std::string message = zip_strerror(archive);
      zip_discard(archive);
      throw std::runtime_error("archive : " + message);
    }
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), modified, 0);
  }
  if (zip_close(archive) != 0) {
    const std::string message = zip_strerror(archive);
    zip_discard(archive);
    throw std::runtime_error("archive : " + message);
  }

  if (zip_source_open(buffer) != 0) throw std::runtime_error("archive : lecture");
  zip_source_seek(buffer, 0, SEEK_END);
  const zip_int64_t size = zip_source_tell(buffer);
  zip_source_seek(buffer, 0, SEEK_SET);
  // A failed tell gives a negative size; the clamp stops it from turning into a huge allocation.
  std::string bytes(static_cast<size_t>(size < 0 ? 0 : size), '\0');
  const zip_int64_t read = zip_source_read(buffer, bytes.data(), bytes.size());
  zip_source_close(buffer);
  if (read != size) throw std::runtime_error("archive : lecture incomplète");
  zip_error_fini(&error);
  return bytes;
}

}  // namespace ardoxa
