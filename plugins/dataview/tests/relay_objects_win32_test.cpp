/*
 * Provides the Windows relay test helpers and tests the opening of relay objects. The helpers give
 * each process its own namespace through the environment, leave removal to the kernel, and
 * allocate a block followed by an inaccessible page. The tests check that the mapping and event
 * exist only while a handle holds them, that Everyone gets only use rights on them, and which
 * texts the errors carry when another kind of object holds a name or the namespace is invalid.
 */
#include "plugins/dataview/relay_objects.h"

#include "relay_test_support.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <aclapi.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace relay_test {

std::string use_own_namespace() {
  const std::string ns = "zeltest" + std::to_string(GetCurrentProcessId()) + "_";
  // _putenv_s changes this process's environment, which the next open_relay_objects call reads
  // through namespace_variable.
  _putenv_s(zel::quarles::namespace_variable, ns.c_str());
  return ns;
}

// Kernel objects go with their last handle.
void remove_objects() {}

unsigned char* guarded_block(std::size_t size) {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  const std::size_t page = info.dwPageSize;
  // One extra page is reserved and committed past the block, and is then made inaccessible, so a
  // read past the block's end faults.
  auto* block = static_cast<unsigned char*>(
      VirtualAlloc(nullptr, size + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  if (!block) return nullptr;
  DWORD old = 0;
  VirtualProtect(block + size, page, PAGE_NOACCESS, &old);
  return block;
}

}  // namespace relay_test

namespace {

using zel::quarles::open_relay_objects;

std::string object_name(const char* name) { return zel::quarles::relay_object_name(name); }

// Returns the runtime_error text, or "no error" when opening succeeds.
std::string failure() {
  try {
    open_relay_objects();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "no error";
}

// The rights the access list of the object behind handle gives to sid; -1 when it names no
// such account.
long rights_of(HANDLE handle, PSID sid) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(handle, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                      nullptr, &descriptor) != ERROR_SUCCESS)
    return -2;
  long rights = -1;
  for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
    void* ace = nullptr;
    if (!GetAce(dacl, i, &ace)) continue;
    auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    // Only allow entries are looked at, and when several match sid, the last one wins.
    if (allowed->Header.AceType == ACCESS_ALLOWED_ACE_TYPE && EqualSid(&allowed->SidStart, sid))
      rights = static_cast<long>(allowed->Mask);
  }
  LocalFree(descriptor);
  return rights;
}

class relay_objects_win32_test : public ::testing::Test {
 protected:
  void SetUp() override { relay_test::use_own_namespace(); }
};

// Once every handle is closed at the end of this scope, OpenFileMappingA finds no mapping, and a
// new opening makes a fresh event that is not signalled.
TEST_F(relay_objects_win32_test, the_objects_live_while_a_handle_holds_them) {
  {
    auto objects = open_relay_objects();
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, object_name(zel::quarles::mapping_name).c_str());
    HANDLE event = OpenEventA(SYNCHRONIZE, FALSE, object_name(zel::quarles::event_name).c_str());
    EXPECT_NE(mapping, nullptr);
    EXPECT_NE(event, nullptr);
    objects->set_event();
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    CloseHandle(mapping);
    CloseHandle(event);
  }
  EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, object_name(zel::quarles::mapping_name).c_str()), nullptr);
  auto again = open_relay_objects();
  EXPECT_FALSE(again->event_signalled());  // made anew, not signalled
}

TEST_F(relay_objects_win32_test, the_block_counts_as_made_by_whoever_holds_it_alone) {
  relay_test::open_as_two_hosts();
  EXPECT_TRUE(open_relay_objects()->created());
}

TEST_F(relay_objects_win32_test, every_account_may_use_the_objects_and_only_the_owner_may_do_more) {
  auto objects = open_relay_objects();
  BYTE everyone[SECURITY_MAX_SID_SIZE];
  DWORD size = sizeof everyone;
  ASSERT_TRUE(CreateWellKnownSid(WinWorldSid, nullptr, everyone, &size));
  HANDLE mapping = OpenFileMappingA(READ_CONTROL, FALSE, object_name(zel::quarles::mapping_name).c_str());
  HANDLE event = OpenEventA(READ_CONTROL, FALSE, object_name(zel::quarles::event_name).c_str());
  ASSERT_NE(mapping, nullptr);
  ASSERT_NE(event, nullptr);
  // Everyone may query and map the block for read and write and read its descriptor, and gets
  // nothing beyond that. On the event, Everyone may wait, modify and query its state, and read its
  // descriptor.
  EXPECT_EQ(rights_of(mapping, everyone), SECTION_QUERY | SECTION_MAP_READ | SECTION_MAP_WRITE | READ_CONTROL);
  EXPECT_EQ(rights_of(event, everyone), SYNCHRONIZE | EVENT_MODIFY_STATE | 0x0001 /* query state */ | READ_CONTROL);
  CloseHandle(mapping);
  CloseHandle(event);
  // The owner opens them again with every right, as a second relay in the process does.
  auto second = open_relay_objects();
  EXPECT_NE(second->view(), nullptr);
}

TEST_F(relay_objects_win32_test, failures_name_the_object_and_carry_the_windows_error_text) {
  // Another kind of object under the block's name, then under the event's.
  HANDLE blocker = CreateMutexA(nullptr, FALSE, object_name(zel::quarles::mapping_name).c_str());
  ASSERT_NE(blocker, nullptr);
  // A mutex holding the mapping's name makes creation fail. The message gives the error code as
  // eight hex digits in parentheses, followed by the system's text.
  EXPECT_EQ(failure().rfind("Couldn't create mapping named mem_data_relay: (0x00000006) ", 0), 0u) << failure();
  CloseHandle(blocker);
  blocker = CreateMutexA(nullptr, FALSE, object_name(zel::quarles::event_name).c_str());
  ASSERT_NE(blocker, nullptr);
  EXPECT_EQ(failure().rfind("Couldn't create event named req_data_relay: (0x00000006) ", 0), 0u) << failure();
  CloseHandle(blocker);

  // A backslash in the namespace is refused before any object is created.
  _putenv_s(zel::quarles::namespace_variable, "a\\b");
  EXPECT_EQ(failure(), "Invalid data relay namespace in ZEL_DATA_RELAY_NAMESPACE");
}

}  // namespace
