#include "plugins/dataview/relay_objects.h"

#include "relay_test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace relay_test {

std::string use_own_namespace() {
  const std::string ns = "zeltest" + std::to_string(getpid()) + "_";
  setenv(zel::quarles::namespace_variable, ns.c_str(), 1);
  return ns;
}

void remove_objects() {
  for (const char* name : {zel::quarles::mapping_name, zel::quarles::event_name})
    shm_unlink(("/" + zel::quarles::relay_object_name(name)).c_str());
}

unsigned char* guarded_block(std::size_t size) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  void* p = mmap(nullptr, size + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  unsigned char* block = static_cast<unsigned char*>(p);
  mprotect(block + size, page, PROT_NONE);
  return block;
}

}  // namespace relay_test

namespace {

using zel::quarles::open_relay_objects;

class relay_objects_posix_test : public ::testing::Test {
 protected:
  void SetUp() override { relay_test::use_own_namespace(); }
  void TearDown() override {
    relay_test::use_own_namespace();
    relay_test::remove_objects();
  }
  // The mode and size of an object, or -1 when it is not there.
  static int mode_of(const char* name, off_t* size = nullptr) {
    const int fd = shm_open(("/" + zel::quarles::relay_object_name(name)).c_str(), O_RDONLY, 0);
    if (fd < 0) return -1;
    struct stat st {};
    fstat(fd, &st);
    close(fd);
    if (size) *size = st.st_size;
    return static_cast<int>(st.st_mode & 0777);
  }
  static std::string failure(const char* ns) {
    setenv(zel::quarles::namespace_variable, ns, 1);
    try {
      open_relay_objects();
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "no error";
  }
};

TEST_F(relay_objects_posix_test, every_account_may_use_the_objects_and_they_outlive_their_users) {
  const mode_t old_mask = umask(077);
  open_relay_objects();
  umask(old_mask);
  off_t size = 0;
  EXPECT_EQ(mode_of(zel::quarles::mapping_name, &size), 0666);
  EXPECT_EQ(size, 0x10000);
  EXPECT_EQ(mode_of(zel::quarles::event_name), 0666);
}

TEST_F(relay_objects_posix_test, the_block_counts_as_made_by_whoever_holds_it_alone) {
  relay_test::open_as_two_hosts();
  // The block outlives its users here; held by no one, it counts as new again, as it would
  // after a host that held it ended or crashed.
  ASSERT_NE(mode_of(zel::quarles::mapping_name), -1);
  EXPECT_TRUE(open_relay_objects()->created());
}

TEST_F(relay_objects_posix_test, failures_name_the_object_and_the_system_error) {
  // The system's error as "(0x" eight hex digits ") " and its text.
  const std::string too_long = failure(std::string(300, 'n').c_str());
  EXPECT_EQ(too_long.rfind("Couldn't create mapping named mem_data_relay: (0x", 0), 0u) << too_long;
  EXPECT_EQ(too_long.find(") ", 0), 57u) << too_long;
  EXPECT_EQ(failure("a/b"), "Invalid data relay namespace in ZEL_DATA_RELAY_NAMESPACE");
  // Something else under the event's name: the block is made, the event is not.
  const std::string ns = relay_test::use_own_namespace();
  const std::string blocker = "/dev/shm/" + ns + zel::quarles::event_name;
  ASSERT_EQ(mkdir(blocker.c_str(), 0700), 0);
  const std::string blocked = failure(ns.c_str());
  EXPECT_EQ(blocked.rfind("Couldn't create event named req_data_relay: (0x", 0), 0u) << blocked;
  rmdir(blocker.c_str());
}

}  // namespace
