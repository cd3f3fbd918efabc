/*
 * Adds an entry to a file's DACL that allows the Authenticated Users group generic read and write.
 * merge_log_file_access builds the merged ACL, and grant_everyone_full_access reads the file's
 * DACL, merges the entry into it and writes the result back. Failures are only printed to standard
 * error.
 */
#include "qvell/logging/log_file_access.h"

#include "qvell/osutil/win32/win32_error.h"
#include "../fileutil/wide_text.h"

#include <aclapi.h>

#include <iostream>

namespace qvell {

namespace {

const char* const win32_error_text = "Win32 error";

// Reading and writing the file's data and attributes; no DELETE, WRITE_DAC or WRITE_OWNER.
const DWORD log_file_rights = FILE_GENERIC_READ | FILE_GENERIC_WRITE;

void report(DWORD code) {
  std::cerr << osutil::win32::error_message(win32_error_text, code) << std::endl;
}

}  // namespace

// Returns a Win32 error code. On success the caller owns *merged and must free it with LocalFree.
DWORD merge_log_file_access(PACL existing, PACL* merged) {
  // Authenticated Users rather than Everyone: every signed-in account and the service
  // accounts the product's processes may run as, but not anonymous callers.
  SID_IDENTIFIER_AUTHORITY nt_authority = SECURITY_NT_AUTHORITY;
  PSID users = nullptr;
  if (!AllocateAndInitializeSid(&nt_authority, 1, SECURITY_AUTHENTICATED_USER_RID, 0, 0, 0, 0,
                                0, 0, 0, &users))
    return GetLastError();
  EXPLICIT_ACCESSW access{};
  access.grfAccessPermissions = log_file_rights;
  // SET_ACCESS replaces whatever rights the ACL already gave this trustee instead of adding to
  // them.
  access.grfAccessMode = SET_ACCESS;
  access.grfInheritance = NO_INHERITANCE;
  access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
  access.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
  access.Trustee.ptstrName = static_cast<LPWSTR>(users);
  // The SID is needed only while the ACL is built, so it is freed whether or not this succeeds.
  const DWORD rc = SetEntriesInAclW(1, &access, existing, merged);
  FreeSid(users);
  return rc;
}

// Each step runs only if the ones before it returned ERROR_SUCCESS, and rc keeps the first error.
// The caller learns nothing of a failure.
void grant_everyone_full_access(std::string file) {
  std::wstring name = detail::to_wide(file);
  PACL old_acl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  PACL new_acl = nullptr;
  DWORD rc = GetNamedSecurityInfoW(name.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                   nullptr, nullptr, &old_acl, nullptr, &descriptor);
  if (rc == ERROR_SUCCESS) rc = merge_log_file_access(old_acl, &new_acl);
  // &name[0] because SetNamedSecurityInfoW takes a non-const wide string.
  if (rc == ERROR_SUCCESS)
    rc = SetNamedSecurityInfoW(&name[0], SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                               nullptr, new_acl, nullptr);
  if (rc != ERROR_SUCCESS) report(rc);
  if (new_acl) LocalFree(new_acl);
  // old_acl points into descriptor, so freeing the descriptor frees it too.
  if (descriptor) LocalFree(descriptor);
}

}  // namespace qvell
