#include "sdk/animation.h"

namespace {

// The host's keyframe type codes and the kinds they stand for; other codes are kind 0.
struct type_kind {
  int host_type;
  int kind;
};
constexpr type_kind kinds[] = {
    {13, 4}, {14, 6}, {15, 3}, {16, 2}, {17, 1}, {19, 6},
    {20, 5}, {21, 7}, {22, 6}, {80, 8}, {101, 9}, {110, 10}, {116, 11},
};

}  // namespace

int KEYFRAME::kind_of_type(int host_type) {
  for (const type_kind& k : kinds)
    if (k.host_type == host_type) return k.kind;
  return 0;
}

int KEYFRAME::get_type(int* kind) const {
  int host_type = 0;
  int answer = _api__keyframe_base_get_type(id_, &host_type);
  if (kind) *kind = kind_of_type(host_type);
  return answer;
}

int KEYFRAME::get_handle(KEYFRAME_HANDLE& handle, int side) const {
  handle.keyframe = id_;
  handle.side = side;
  return valid();
}
