// The relay's objects as POSIX shared memory: "/mem_data_relay" holds the block and
// "/req_data_relay" one 32-bit word that is the event (0 not signalled, 1 signalled). Unlike
// Windows objects they outlive the processes that use them until they are unlinked, so a
// feeder started later still finds them.
//
// Whether the block is new in the Windows sense (no one else holds it) cannot be told from its
// existence, since it outlives a host that ended or crashed. Every opening holds a shared lock
// on the block for its life; an opening that can take the lock exclusively first is the only
// one, and so counts as having made the block. The system drops the locks of a process that
// ends, however it ends.
#include "plugins/dataview/relay_objects.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace zel {
namespace quarles {

namespace {

// Every account may use the objects; only their owner may change that.
constexpr mode_t shared_mode = 0666;
constexpr std::size_t event_size = sizeof(std::uint32_t);
constexpr char mapping_failure[] = "Couldn't create mapping named ";
constexpr char view_failure[] = "Couldn't map view";
constexpr char event_failure[] = "Couldn't create event named ";

// The description, ": " and the system's text for errno, shaped as the Windows error texts:
// "(0x00000002) No such file or directory".
[[noreturn]] void throw_system_error(const std::string& description) {
  const int code = errno;
  char number[16];
  std::snprintf(number, sizeof number, "0x%08x", static_cast<unsigned>(code));
  throw std::runtime_error(description + ": (" + number + ") " + std::strerror(code));
}

class shared_object {
 public:
  // Creates or opens the object and maps size bytes of it; failure texts as given. With
  // mark_users, holds a shared lock on the object from here to the end (see above).
  shared_object(const std::string& name, std::size_t size, const std::string& open_failure,
                bool mark_users = false)
      : size_(size) {
    const std::string path = "/" + name;
    int fd = shm_open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, shared_mode);
    if (fd >= 0) {
      // The creator's umask must not narrow who may use it.
      fchmod(fd, shared_mode);
    } else if (errno == EEXIST) {
      fd = shm_open(path.c_str(), O_RDWR, 0);
    }
    if (fd < 0) throw_system_error(open_failure);
    struct stat st {};
    // A creator that has not sized it yet, or a block that is too small, grows here; new
    // bytes read 0, so a new event is not signalled.
    if (fstat(fd, &st) != 0 || (static_cast<std::size_t>(st.st_size) < size &&
                                ftruncate(fd, static_cast<off_t>(size)) != 0)) {
      const int code = errno;
      close(fd);
      errno = code;
      throw_system_error(open_failure);
    }
    void* view = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    const int code = errno;
    if (view == MAP_FAILED) {
      close(fd);
      errno = code;
      throw_system_error(view_failure);
    }
    view_ = static_cast<unsigned char*>(view);
    if (!mark_users) {
      close(fd);  // the mapping keeps the object
      return;
    }
    // Never waits: a lock that cannot be had at once leaves this opening unmarked, which only
    // means that a later opening may take itself for the first.
    lock_fd_ = fd;
    first_user_ = flock(fd, LOCK_EX | LOCK_NB) == 0;
    flock(fd, LOCK_SH | LOCK_NB);
  }
  ~shared_object() {
    munmap(view_, size_);
    if (lock_fd_ >= 0) close(lock_fd_);  // drops the lock
  }
  shared_object(const shared_object&) = delete;
  shared_object& operator=(const shared_object&) = delete;

  unsigned char* view() const { return view_; }
  bool first_user() const { return first_user_; }

 private:
  unsigned char* view_ = nullptr;
  std::size_t size_;
  int lock_fd_ = -1;
  bool first_user_ = false;
};

class posix_relay_objects : public relay_objects {
 public:
  posix_relay_objects()
      : block_(relay_object_name(mapping_name), relay_size,
               mapping_failure + std::string(mapping_name), true),
        event_(relay_object_name(event_name), event_size,
               event_failure + std::string(event_name)) {}

  unsigned char* view() override { return block_.view(); }
  bool created() const override { return block_.first_user(); }
  bool event_signalled() override { return __atomic_load_n(word(), __ATOMIC_ACQUIRE) != 0; }
  void set_event() override { __atomic_store_n(word(), 1u, __ATOMIC_RELEASE); }
  void reset_event() override { __atomic_store_n(word(), 0u, __ATOMIC_RELEASE); }

 private:
  std::uint32_t* word() { return reinterpret_cast<std::uint32_t*>(event_.view()); }

  shared_object block_;
  shared_object event_;
};

}  // namespace

std::unique_ptr<relay_objects> open_relay_objects() { return std::make_unique<posix_relay_objects>(); }

}  // namespace quarles
}  // namespace zel
