// The relay's objects as Win32 kernel objects: a file mapping on the paging file and a
// manual-reset event. They live while any process holds a handle to them.
//
// Who may use them: the feeder may run under another account, so every account may read and
// write the block and wait for and set the event. Only the account that made them may do
// more (change who may use them, take them over, delete them): an access list that leaves
// every right to everyone would let any program on the machine lock out the host or the feeder.
#include "plugins/dataview/relay_objects.h"

#include "qvell/osutil/win32/win32_error.h"

#include <windows.h>

#include <string>
#include <vector>

namespace zel {
namespace quarles {

namespace {

using qvell::osutil::win32::throw_runtime_error;

constexpr char descriptor_failure[] = "Couldn't create security descriptor";
constexpr char access_failure[] = "Couldn't grant everyone access";
constexpr char mapping_failure[] = "Couldn't create mapping named ";
constexpr char view_failure[] = "Couldn't map view";
constexpr char event_failure[] = "Couldn't create event named ";
constexpr char set_event_failure[] = "Couldn't set event";

constexpr DWORD mapping_use = SECTION_QUERY | SECTION_MAP_READ | SECTION_MAP_WRITE | READ_CONTROL;
// EVENT_QUERY_STATE, which mingw-w64's headers leave out.
constexpr DWORD event_query_state = 0x0001;
constexpr DWORD event_use = SYNCHRONIZE | EVENT_MODIFY_STATE | event_query_state | READ_CONTROL;

// The security of one object: all rights for the account running this process, the given use
// rights for everyone; handles to it are inherited by child processes.
class object_security {
 public:
  object_security(DWORD owner_rights, DWORD everyone_rights) {
    if (!InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION))
      throw_runtime_error(descriptor_failure, GetLastError());
    user_ = current_user();
    DWORD everyone_size = SECURITY_MAX_SID_SIZE;
    everyone_.resize(everyone_size);
    if (!CreateWellKnownSid(WinWorldSid, nullptr, everyone_.data(), &everyone_size))
      throw_runtime_error(access_failure, GetLastError());
    const DWORD ace = sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD);
    acl_.resize(sizeof(ACL) + 2 * ace + GetLengthSid(user_.data()) + GetLengthSid(everyone_.data()));
    ACL* acl = reinterpret_cast<ACL*>(acl_.data());
    if (!InitializeAcl(acl, static_cast<DWORD>(acl_.size()), ACL_REVISION) ||
        !AddAccessAllowedAce(acl, ACL_REVISION, owner_rights, user_.data()) ||
        !AddAccessAllowedAce(acl, ACL_REVISION, everyone_rights, everyone_.data()) ||
        !SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE))
      throw_runtime_error(access_failure, GetLastError());
    attributes_.nLength = sizeof attributes_;
    attributes_.lpSecurityDescriptor = &descriptor_;
    attributes_.bInheritHandle = TRUE;
  }
  object_security(const object_security&) = delete;
  object_security& operator=(const object_security&) = delete;

  SECURITY_ATTRIBUTES* attributes() { return &attributes_; }

 private:
  // The SID of the account the process runs under.
  static std::vector<unsigned char> current_user() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
      throw_runtime_error(access_failure, GetLastError());
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> info(size ? size : sizeof(TOKEN_USER));
    const BOOL ok = GetTokenInformation(token, TokenUser, info.data(), static_cast<DWORD>(info.size()), &size);
    const DWORD error = GetLastError();
    CloseHandle(token);
    if (!ok) throw_runtime_error(access_failure, error);
    PSID sid = reinterpret_cast<TOKEN_USER*>(info.data())->User.Sid;
    const unsigned char* bytes = static_cast<const unsigned char*>(sid);
    return std::vector<unsigned char>(bytes, bytes + GetLengthSid(sid));
  }

  SECURITY_DESCRIPTOR descriptor_{};
  SECURITY_ATTRIBUTES attributes_{};
  std::vector<unsigned char> user_, everyone_, acl_;
};

class win32_relay_objects : public relay_objects {
 public:
  win32_relay_objects() {
    object_security mapping_security(SECTION_ALL_ACCESS, mapping_use);
    mapping_ = CreateFileMappingA(INVALID_HANDLE_VALUE, mapping_security.attributes(), PAGE_READWRITE, 0,
                                  static_cast<DWORD>(relay_size), relay_object_name(mapping_name).c_str());
    if (!mapping_) throw_runtime_error((mapping_failure + std::string(mapping_name)).c_str(), GetLastError());
    // The mapping lives while any process holds it: existing means someone else holds it.
    created_ = GetLastError() != ERROR_ALREADY_EXISTS;
    view_ = static_cast<unsigned char*>(MapViewOfFile(mapping_, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 0));
    if (!view_) {
      const DWORD error = GetLastError();
      CloseHandle(mapping_);
      throw_runtime_error(view_failure, error);
    }
    object_security event_security(EVENT_ALL_ACCESS, event_use);
    event_ = CreateEventA(event_security.attributes(), TRUE, FALSE, relay_object_name(event_name).c_str());
    if (!event_) {
      const DWORD error = GetLastError();
      UnmapViewOfFile(view_);
      CloseHandle(mapping_);
      throw_runtime_error((event_failure + std::string(event_name)).c_str(), error);
    }
  }
  ~win32_relay_objects() override {
    CloseHandle(event_);
    UnmapViewOfFile(view_);
    CloseHandle(mapping_);
  }

  unsigned char* view() override { return view_; }
  bool created() const override { return created_; }
  bool event_signalled() override { return WaitForSingleObject(event_, 0) == WAIT_OBJECT_0; }
  void set_event() override {
    if (!SetEvent(event_)) throw_runtime_error(set_event_failure, GetLastError());
  }
  void reset_event() override { ResetEvent(event_); }

 private:
  HANDLE mapping_ = nullptr;
  unsigned char* view_ = nullptr;
  HANDLE event_ = nullptr;
  bool created_ = false;
};

}  // namespace

std::unique_ptr<relay_objects> open_relay_objects() { return std::make_unique<win32_relay_objects>(); }

}  // namespace quarles
}  // namespace zel
