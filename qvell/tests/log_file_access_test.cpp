/*
 * Tests how log file access is set. merge_log_file_access takes an access list and returns a new
 * one, and the first test checks what Authenticated Users and Everyone are allowed in it.
 * grant_everyone_full_access works on a named file and reports failures as text on standard error,
 * which the second test catches by swapping cerr's buffer.
 */
#include "qvell/logging/log_file_access.h"

#include "temp_folder.h"

#include <aclapi.h>
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace {

// Holds the well-known Authenticated Users and Everyone SIDs, allocated on construction and freed
// on destruction.
struct sids {
  PSID users = nullptr;
  PSID everyone = nullptr;
  sids() {
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY, world = SECURITY_WORLD_SID_AUTHORITY;
    AllocateAndInitializeSid(&nt, 1, SECURITY_AUTHENTICATED_USER_RID, 0, 0, 0, 0, 0, 0, 0, &users);
    AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone);
  }
  ~sids() {
    FreeSid(users);
    FreeSid(everyone);
  }
};

struct entry {
  PSID sid;
  ACCESS_MASK mask;
  BYTE flags;
};

// Collects only access-allowed entries; a null list yields an empty vector. SidStart is where each
// entry's SID begins.
std::vector<entry> allowed_entries(PACL acl) {
  std::vector<entry> result;
  for (DWORD i = 0; acl && i < acl->AceCount; ++i) {
    ACCESS_ALLOWED_ACE* ace = nullptr;
    if (GetAce(acl, i, reinterpret_cast<void**>(&ace)) &&
        ace->Header.AceType == ACCESS_ALLOWED_ACE_TYPE)
      result.push_back({&ace->SidStart, ace->Mask, ace->Header.AceFlags});
  }
  return result;
}

}  // namespace

TEST(log_file_access, grants_authenticated_users_read_and_write_but_no_control) {
  sids s;
  // An access list in which the group had full control and Everyone could read.
  alignas(DWORD) BYTE buffer[512];
  PACL existing = reinterpret_cast<PACL>(buffer);
  ASSERT_TRUE(InitializeAcl(existing, sizeof buffer, ACL_REVISION));
  ASSERT_TRUE(AddAccessAllowedAce(existing, ACL_REVISION, GENERIC_ALL, s.users));
  ASSERT_TRUE(AddAccessAllowedAce(existing, ACL_REVISION, FILE_GENERIC_READ, s.everyone));

  PACL merged = nullptr;
  // The merged list is allocated by the call and released with LocalFree at the end of the test.
  ASSERT_EQ(qvell::merge_log_file_access(existing, &merged), DWORD(ERROR_SUCCESS));
  int users = 0, everyone = 0;
  for (const entry& e : allowed_entries(merged)) {
    // Nobody the merge grants may delete the log or change who may use it.
    if (EqualSid(e.sid, s.users) || EqualSid(e.sid, s.everyone))
      EXPECT_EQ(e.mask & (DELETE | WRITE_DAC | WRITE_OWNER), DWORD(0));
    if (EqualSid(e.sid, s.users)) {
      ++users;
      EXPECT_EQ(e.mask, DWORD(FILE_GENERIC_READ | FILE_GENERIC_WRITE));
      // No inheritance flags may be set on the granted entry.
      EXPECT_EQ(e.flags & (OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE), 0);
    }
    if (EqualSid(e.sid, s.everyone)) {
      ++everyone;
      EXPECT_EQ(e.mask, DWORD(FILE_GENERIC_READ));
    }
  }
  // Exactly one entry per group is expected, so the merge must replace the old GENERIC_ALL entry
  // rather than add a second one.
  EXPECT_EQ(users, 1);
  EXPECT_EQ(everyone, 1);
  LocalFree(merged);
}

TEST(log_file_access, grant_on_a_file_reports_failures_on_standard_error) {
  qvell_test::temp_folder folder("access");
  folder.write("shared.log", "x");
  std::ostringstream errors;
  std::streambuf* saved = std::cerr.rdbuf(errors.rdbuf());
  qvell::grant_everyone_full_access(folder.utf8("shared.log"));
  const std::string on_existing = errors.str();
  qvell::grant_everyone_full_access(folder.utf8("missing.log"));
  std::cerr.rdbuf(saved);
  EXPECT_EQ(on_existing, "");
  // 17 characters cover the text "Win32 error: (0x0", the start of the report for the missing
  // file.
  EXPECT_EQ(errors.str().substr(0, 17), "Win32 error: (0x0");
}
