/*
 * Makes, fills and removes one test's folder. root_ is set only after mkdtemp has made the folder,
 * and the paths of reads and writes are built on it. Failures to write or remove become test
 * failures instead of exceptions.
 */
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace test_support {

TempFolder::TempFolder(std::string_view label) {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec)
    throw std::runtime_error("cannot make a temporary folder: no temporary directory (" + ec.message() + ")");
  std::string pattern = (base / ("milliner-" + std::string(label) + "-XXXXXX")).string();
  // mkdtemp replaces the six X's in place, so pattern must be writable and afterwards holds the
  // real path.
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a temporary folder '" + pattern + "': " + std::strerror(errno));
  root_ = pattern;
}

TempFolder::~TempFolder() {
  // The error-code overloads are used because an exception leaving a destructor would end the
  // whole test program.
  std::error_code ec;
  fs::remove_all(root_, ec);
  std::error_code left;
  if (ec || fs::exists(root_, left)) {
    ADD_FAILURE() << "the temporary folder " << root_ << " could not be removed"
                  << (ec ? ": " + ec.message() : std::string());
  }
}

fs::path TempFolder::Path(std::string_view relative) const {
  return relative.empty() ? root_ : root_ / relative;
}

std::string TempFolder::Read(std::string_view relative) const {
  std::ifstream in(Path(relative), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void TempFolder::Write(std::string_view relative, std::string_view text) const {
  const fs::path path = Path(relative);
  std::error_code ec;
  // The error is not looked at: without the parent folder the stream fails to open, which the
  // check at the end reports.
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes the buffer, so a failed write shows in the stream state before it is tested.
  out.close();
  if (!out) ADD_FAILURE() << "cannot write the test file " << path;
}

}  // namespace test_support
