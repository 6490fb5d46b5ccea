// Starts a Qt GUI application (off-screen unless a platform is chosen) and
// the drawing layer around the tests, and fails the run if any object of the
// layer is still alive at the end.

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "platform/graphics/Gdiplus.h"

namespace {

class DrawingLayerEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    Gdiplus::GdiplusStartupInput input;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
  }
  void TearDown() override {
    EXPECT_EQ(Gdiplus::LiveObjectCount(), 0) << "objects of the drawing layer leaked";
    Gdiplus::GdiplusShutdown(token);
  }

 private:
  ULONG_PTR token = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new DrawingLayerEnvironment);
  return RUN_ALL_TESTS();
}
