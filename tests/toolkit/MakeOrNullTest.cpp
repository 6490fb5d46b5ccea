// Heap objects made for the toolkit's "null on failure" paths.

#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "toolkit/Surface.h"
#include "toolkit/private/MakeOrNull.h"

namespace {

// Fails the way a drawing-layer object does when its insides cannot be had:
// the object itself is allocated, its constructor's allocation throws.
struct InsidesNotAvailable {
  InsidesNotAvailable() { throw std::bad_alloc(); }
};

TEST(MakeOrNull, AnswersNullWhenTheConstructorRunsOutOfMemory) {
  std::unique_ptr<InsidesNotAvailable> made;
  EXPECT_NO_THROW(made = GaugeV3::MakeOrNull<InsidesNotAvailable>());
  EXPECT_EQ(made, nullptr);
}

TEST(MakeOrNull, PassesItsArgumentsOn) {
  const Gdiplus::Color red(Gdiplus::Color::Red);
  const std::unique_ptr<Gdiplus::SolidBrush> brush = GaugeV3::MakeOrNull<Gdiplus::SolidBrush>(red);
  ASSERT_NE(brush, nullptr);
  Gdiplus::Color got;
  brush->GetColor(&got);
  EXPECT_EQ(got.GetValue(), red.GetValue());
}

}  // namespace
