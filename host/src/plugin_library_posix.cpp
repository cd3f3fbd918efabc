// POSIX: plug-in files are shared objects, each with its own symbols (RTLD_LOCAL).
#include "plugin_library.h"

#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace zelhost::plugin_library {
namespace {

#if defined(__x86_64__)
constexpr std::uint16_t own_machine = EM_X86_64;
#elif defined(__aarch64__)
constexpr std::uint16_t own_machine = EM_AARCH64;
#elif defined(__i386__)
constexpr std::uint16_t own_machine = EM_386;
#else
constexpr std::uint16_t own_machine = EM_NONE;  // not checked
#endif

constexpr bool own_64_bit = sizeof(void*) == 8;

// The loader maps a shared object's segments from the file as its headers place them: a file
// cut short (an interrupted copy) leaves pages behind its end that bring the process down with
// SIGBUS the moment they are touched. So the file must hold everything its headers name before
// it is handed over. Empty when it does; else what the file is, as the failure says it.
template <typename Ehdr, typename Phdr>
std::string not_whole(const std::vector<char>& head, std::uint64_t size) {
  if (head.size() < sizeof(Ehdr)) return "a damaged plug-in: its headers are cut short";
  Ehdr e;
  std::memcpy(&e, head.data(), sizeof e);
  if (e.e_type != ET_DYN) return "not a shared library (a program or another kind of ELF file)";
  if (own_machine != EM_NONE && e.e_machine != own_machine) {
    return "a shared library for another processor (machine " + std::to_string(e.e_machine) +
           ")";
  }
  // Everything the headers place in the file: the program headers, each segment's bytes and
  // the section headers, which lie at its very end.
  std::uint64_t needed = std::uint64_t(e.e_phoff) + std::uint64_t(e.e_phnum) * e.e_phentsize;
  if (e.e_shoff)
    needed = std::max(needed, std::uint64_t(e.e_shoff) + std::uint64_t(e.e_shnum) * e.e_shentsize);
  // Program headers beyond what was read are left to the section headers behind them.
  if (e.e_phentsize == sizeof(Phdr) &&
      e.e_phoff + std::uint64_t(e.e_phnum) * sizeof(Phdr) <= head.size()) {
    for (std::uint64_t i = 0; i < e.e_phnum; ++i) {
      Phdr p;
      std::memcpy(&p, head.data() + e.e_phoff + i * sizeof(Phdr), sizeof p);
      if (p.p_type != PT_NULL)
        needed = std::max(needed, std::uint64_t(p.p_offset) + std::uint64_t(p.p_filesz));
    }
  }
  if (needed > size) {
    return std::string("a damaged ") + (own_64_bit ? "64" : "32") + "-bit plug-in: cut short at " +
           std::to_string(size) +
           " bytes, where its headers need " + std::to_string(needed) +
           " (an interrupted copy?)";
  }
  return std::string();
}

// What is wrong with the file as a plug-in for this program; empty when it may be loaded, and
// for a file that cannot be read (dlopen says why).
std::string not_a_plugin(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::string();
  const std::streamoff end = in.tellg();
  if (end < 0) return std::string();
  const auto size = static_cast<std::uint64_t>(end);
  if (size == 0) return "an empty file, not a plug-in";
  std::vector<char> head(static_cast<size_t>(std::min<std::uint64_t>(size, 65536)));
  in.seekg(0);
  if (!in.read(head.data(), static_cast<std::streamsize>(head.size()))) return std::string();
  if (head.size() < EI_NIDENT || std::memcmp(head.data(), ELFMAG, SELFMAG) != 0)
    return "not a shared library (another kind of file, or a damaged plug-in)";
  const unsigned char elf_class = static_cast<unsigned char>(head[EI_CLASS]);
  if (elf_class == ELFCLASS64 && own_64_bit) return not_whole<Elf64_Ehdr, Elf64_Phdr>(head, size);
  if (elf_class == ELFCLASS32 && !own_64_bit) return not_whole<Elf32_Ehdr, Elf32_Phdr>(head, size);
  if (elf_class == ELFCLASS32)
    return "a 32-bit plug-in; this program is 64-bit and loads 64-bit plug-ins only";
  if (elf_class == ELFCLASS64)
    return "a 64-bit plug-in; this program is 32-bit and loads 32-bit plug-ins only";
  return "a damaged plug-in: its headers are broken";
}

}  // namespace

void* open(const std::string& path, std::string& error) {
  if (const std::string what = not_a_plugin(path); !what.empty()) {
    error = "the file is " + what;
    return nullptr;
  }
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) error = dlerror();
  return handle;
}

void* symbol(void* handle, const char* name) { return dlsym(handle, name); }

void close(void* handle) {
  if (handle) dlclose(handle);
}

}  // namespace zelhost::plugin_library
