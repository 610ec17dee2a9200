#include "app/stack_trace.h"

#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace app {

namespace {

/// The function symbols of the program's own file. A statically linked program has no dynamic
/// symbol table for the C library to name its frames from, but its file keeps the full one
/// unless it was stripped.
class symbolTable {
public:
  symbolTable() {
    int fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    if (fstat(fd, &st) == 0 && static_cast<size_t>(st.st_size) > sizeof(ElfW(Ehdr))) {
      void *p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (p != MAP_FAILED) {
        file_ = static_cast<const char *>(p);
        len_ = static_cast<size_t>(st.st_size);
      }
    }
    close(fd);
    if (file_ != nullptr) findSymbols();
    // The first object the dynamic linker reports is the program itself; its load address
    // turns a run-time address into one of the file's (0 for a program that is not
    // position-independent).
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *bias) {
          *static_cast<uintptr_t *>(bias) = info->dlpi_addr;
          return 1;
        },
        &bias_);
  }
  ~symbolTable() {
    if (file_ != nullptr) munmap(const_cast<char *>(file_), len_);
  }
  symbolTable(const symbolTable &) = delete;
  symbolTable &operator=(const symbolTable &) = delete;

  /// The function of the program that holds the run-time address `addr`, and the offset of
  /// `addr` in it; false if none does.
  bool Lookup(uintptr_t addr, const char **name, uintptr_t *offset) const {
    uintptr_t a = addr - bias_;
    for (size_t i = 0; i < count_; i++) {
      const ElfW(Sym) &s = syms_[i];
      if (ELF64_ST_TYPE(s.st_info) != STT_FUNC || s.st_name >= strLen_) continue;
      if (a >= s.st_value && a - s.st_value < (s.st_size == 0 ? 1 : s.st_size)) {
        *name = strs_ + s.st_name;
        *offset = a - s.st_value;
        return true;
      }
    }
    return false;
  }

private:
  bool inFile(size_t off, size_t size) const { return off <= len_ && size <= len_ - off; }

  void findSymbols() {
    const auto *eh = reinterpret_cast<const ElfW(Ehdr) *>(file_);
    if (std::memcmp(eh->e_ident, ELFMAG, SELFMAG) != 0 || eh->e_shentsize != sizeof(ElfW(Shdr)) ||
        !inFile(eh->e_shoff, size_t(eh->e_shnum) * sizeof(ElfW(Shdr))))
      return;
    const auto *sh = reinterpret_cast<const ElfW(Shdr) *>(file_ + eh->e_shoff);
    for (size_t i = 0; i < eh->e_shnum; i++) {
      if (sh[i].sh_type != SHT_SYMTAB || sh[i].sh_link >= eh->e_shnum) continue;
      const ElfW(Shdr) &str = sh[sh[i].sh_link];
      if (!inFile(sh[i].sh_offset, sh[i].sh_size) || !inFile(str.sh_offset, str.sh_size)) return;
      syms_ = reinterpret_cast<const ElfW(Sym) *>(file_ + sh[i].sh_offset);
      count_ = sh[i].sh_size / sizeof(ElfW(Sym));
      strs_ = file_ + str.sh_offset;
      strLen_ = str.sh_size;
      return;
    }
  }

  const char *file_ = nullptr;
  size_t len_ = 0;
  const ElfW(Sym) *syms_ = nullptr;
  size_t count_ = 0;
  const char *strs_ = nullptr;
  size_t strLen_ = 0;
  uintptr_t bias_ = 0;
};

} // namespace

void WriteStackTrace(int fd) {
  void *frames[32];
  int depth = backtrace(frames, 32);
  symbolTable table;
  for (int i = 0; i < depth; i++) {
    uintptr_t addr = reinterpret_cast<uintptr_t>(frames[i]);
    char line[1024];
    Dl_info info{};
    bool known = dladdr(frames[i], &info) != 0;
    const char *name = nullptr;
    uintptr_t offset = 0;
    const char *object = program_invocation_name;
    if (known && info.dli_sname != nullptr) {
      name = info.dli_sname;
      offset = addr - reinterpret_cast<uintptr_t>(info.dli_saddr);
      object = info.dli_fname;
    } else if (!table.Lookup(addr, &name, &offset) && known && info.dli_fname != nullptr &&
               info.dli_fname[0] != 0) {
      object = info.dli_fname;
    }
    int n;
    if (name != nullptr) {
      n = std::snprintf(line, sizeof line, "%s(%s+0x%zx)[0x%zx]\n", object, name,
                        static_cast<size_t>(offset), static_cast<size_t>(addr));
    } else {
      n = std::snprintf(line, sizeof line, "%s[0x%zx]\n", object, static_cast<size_t>(addr));
    }
    // A line too long for the buffer is cut; the standard error that cannot be written to is
    // given up on.
    size_t len = n < 0 ? 0 : std::min(static_cast<size_t>(n), sizeof line - 1);
    if (write(fd, line, len) < 0) return;
  }
}

} // namespace app
