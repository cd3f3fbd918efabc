// Picking on a container's plane in the host simulator's scene, seen by its current camera.
#include "sdk/system.h"

#include "sdk/camera.h"
#include "sdk/container.h"
#include "sdk/math/matrix.h"
#include "sdk/transformation.h"
#include "zelhost/host.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test starts and ends with a reset of the host simulator, so scene changes do not leak
// between tests.
class Picking : public ::testing::Test {
 protected:
  void SetUp() override {
    zelhost::host::get().reset();
    box = CONTAINER(zelhost::host::get().ensure_path("$box"));
    CAMERA camera;
    camera.get_by_number(CAMERA::current);
    POSITION eye_position;
    camera.get_position(eye_position);
    // The eye is the current camera's position, used below to move camera-relative results back
    // into the scene.
    eye_position.get(&eye.x, &eye.y, &eye.z);
  }
  void TearDown() override { zelhost::host::get().reset(); }

  // Sets the box's position and rotation through records fetched from it, so later picks see the
  // new placement.
  void place(const VECTOR3& position, const VECTOR3& angles) {
    POSITION p;
    p.get_from_container(box);
    p.set(position.x, position.y, position.z);
    ROTATION r;
    r.get_from_container(box);
    r.set(angles.x, angles.y, angles.z);
  }

  CONTAINER box;
  VECTOR3 eye;
};

TEST_F(Picking, WithoutAContainerTheWindowPointIsTheResult) {
  VECTOR3 result(0, 0, 7);
  // With no container, the call still returns 1 and copies the window x and y into the result,
  // leaving z at 7.
  EXPECT_EQ(TARNAK::pick_on_container_plane(0, nullptr, 12, 34, result), 1);
  EXPECT_EQ(result, VECTOR3(12, 34, 7));
}

TEST_F(Picking, TheWindowCentreMeetsAnUnturnedPlaneStraightAhead) {
  place(VECTOR3(10, 20, -30), VECTOR3());
  VECTOR3 result;
  ::testing::internal::CaptureStdout();
  // The result is relative to the eye, so an unturned plane at z = -30 is hit at depth -30 -
  // eye.z. The call prints a line starting "isec result: ", captured and checked below.
  ASSERT_EQ(TARNAK::pick_on_container_plane(0, &box, 360, 288, result), 1);
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_NEAR(result.x, 0, 1e-3f);
  EXPECT_NEAR(result.y, 0, 1e-3f);
  EXPECT_NEAR(result.z, -30 - eye.z, 1e-2f);
  EXPECT_EQ(printed.rfind("isec result: ", 0), 0u) << printed;
}

TEST_F(Picking, TheHitLiesOnTheTurnedPlaneThroughTheContainer) {
  const VECTOR3 position(10, 20, -30), angles(30, -20, 45);
  place(position, angles);
  VECTOR3 direction;
  ASSERT_TRUE(TARNAK::unproject(0, &box, 500, 200, direction));
  VECTOR3 result;
  ::testing::internal::CaptureStdout();
  ASSERT_EQ(TARNAK::pick_on_container_plane(0, &box, 500, 200, result), 1);
  ::testing::internal::GetCapturedStdout();

  // Undo the turn back and the move by the camera to find the hit in the scene.
  MATRIX turn;
  turn.rotate_xyz(angles);
  VECTOR3 hit = result;
  hit.transform(turn);
  // Turning the result by the container's angles and adding the eye gives the hit in scene
  // coordinates.
  hit += eye;
  VECTOR3 normal(0, 0, 1);
  normal.transform(turn);
  // The hit must lie on the plane through the container position, whose normal is z turned by the
  // same angles.
  EXPECT_NEAR((hit - position).dot(normal), 0, 1e-2f);
  // A zero cross product with the unprojected direction puts the hit on the ray from the eye.
  const VECTOR3 along = cross_product(hit - eye, direction);
  EXPECT_NEAR(along.dot(along), 0, 1e-3f);
}

}  // namespace
