// Helpers for tests that need files on disk.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace lintaro::testing_support {

inline std::string Fixture(std::string_view name) { return std::string(LINTARO_FIXTURES) + "/" + std::string(name); }

// A file with the given bytes, removed when the object goes.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string_view contents) {
    path_ = (std::filesystem::temp_directory_path() /
             ("lintaro_test_" + std::to_string(::getpid()) + "_" + std::to_string(++Counter()) + ".txt"))
                .string();
    std::ofstream(path_, std::ios::binary).write(contents.data(), static_cast<std::streamsize>(contents.size()));
  }
  ~TemporaryFile() { std::filesystem::remove(path_); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  static int& Counter() {
    static int counter = 0;
    return counter;
  }
  std::string path_;
};

}  // namespace lintaro::testing_support
