/*
 * Each temp_folder makes a new, empty folder named from a given name, the process id and a
 * per-process counter. It gives UTF-8 paths inside the folder, writes files there, and deletes the
 * whole tree when destroyed.
 */
#pragma once
// A fresh folder under the system's temporary folder for one test, removed afterwards.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace qvell_test {

class temp_folder {
public:
  explicit temp_folder(const std::string& name) {
    path_ = std::filesystem::temp_directory_path() /
            (name + "-" + std::to_string(GetCurrentProcessId()) + "-" +
             std::to_string(counter()++));
    // Clears any folder left by an earlier process that had the same id.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~temp_folder() { remove_tree(L"\\\\?\\" + path_.native()); }
  temp_folder(const temp_folder&) = delete;
  temp_folder& operator=(const temp_folder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Names are UTF-8, the form the library's interfaces take.
  std::string utf8(const std::string& name = std::string()) const {
    // An empty name gives the folder itself.
    return (name.empty() ? path_ : path_ / std::filesystem::u8path(name)).u8string();
  }
  void write(const std::string& name, const std::string& text) const {
    // Binary mode writes the text byte for byte, with no newline translation.
    std::ofstream out(path_ / std::filesystem::u8path(name), std::ios::binary);
    out << text;
  }

private:
  // Through the long-path form, which reaches folders nested beyond MAX_PATH.
  static void remove_tree(const std::wstring& path) {
    WIN32_FIND_DATAW entry;
    const HANDLE found = FindFirstFileW((path + L"\\*").c_str(), &entry);
    if (found != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring name = entry.cFileName;
        // Skips the entries for the folder itself and its parent, which would otherwise recurse
        // without end.
        if (name == L"." || name == L"..") continue;
        const std::wstring child = path + L"\\" + name;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
          remove_tree(child);
        else
          DeleteFileW(child.c_str());
      } while (FindNextFileW(found, &entry));
      FindClose(found);
    }
    // Runs after the contents are gone, since only an empty folder can be removed.
    RemoveDirectoryW(path.c_str());
  }
  static int& counter() {
    static int n = 0;
    return n;
  }
  std::filesystem::path path_;
};

inline std::string read_all(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace qvell_test
