// The counter of the drawing layer's users: when it starts and shuts the
// layer down, and what it leaves alone. Nothing else runs the layer here.

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>
#include <string>
#include <vector>

#include "app/InitGDIPlus.h"

namespace {

enum class Call { Acquire, Release };
enum class TokenAfter { Same, New };

struct Step {
  Call call;
  std::int32_t useCount;
  bool started;  // the counter's flag and whether the layer runs
  TokenAfter token;
};

struct Scenario {
  const char* name;
  std::vector<Step> steps;
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

class CountingTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(CountingTest, StartsAndShutsDownAtTheRightCalls) {
  ASSERT_FALSE(Gdiplus::IsGdiplusRunning());
  InitGDIPlus users;
  EXPECT_FALSE(users.started);
  EXPECT_EQ(users.token, 0u);
  EXPECT_EQ(users.useCount, 0);
  EXPECT_EQ(users.startupInput.GdiplusVersion, 1u);
  for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
    const Step& step = GetParam().steps[i];
    SCOPED_TRACE(testing::Message() << "step " << i + 1);
    const ULONG_PTR before = users.token;
    if (step.call == Call::Acquire)
      users.Acquire();
    else
      users.Release();
    EXPECT_EQ(users.useCount, step.useCount);
    EXPECT_EQ(users.started, step.started);
    EXPECT_EQ(Gdiplus::IsGdiplusRunning(), step.started);
    if (step.token == TokenAfter::Same) {
      EXPECT_EQ(users.token, before);
    } else if (step.token == TokenAfter::New) {
      EXPECT_NE(users.token, 0u);
      EXPECT_NE(users.token, before);
    }
  }
  if (users.started) Gdiplus::GdiplusShutdown(users.token);
}

using enum Call;
using enum TokenAfter;

INSTANTIATE_TEST_SUITE_P(
    InitGDIPlus, CountingTest,
    ::testing::Values(
        Scenario{"TwoAcquiresStartOnceTheSecondReleaseShutsDown",
                 {{Acquire, 1, true, New}, {Acquire, 2, true, Same}, {Release, 1, true, Same},
                  {Release, 0, false, Same}}},
        Scenario{"AcquireAfterShutDownStartsAgainWithANewToken",
                 {{Acquire, 1, true, New}, {Release, 0, false, Same}, {Acquire, 1, true, New},
                  {Release, 0, false, Same}}},
        // Below zero nothing shuts down; an Acquire while started starts
        // nothing, and only a Release that lands exactly on 0 shuts down.
        Scenario{"ReleaseBelowZeroShutsNothingDown",
                 {{Release, -1, false, Same}, {Acquire, 0, true, New}, {Release, -1, true, Same},
                  {Acquire, 0, true, Same}, {Acquire, 1, true, Same}, {Release, 0, false, Same}}}),
    [](const ::testing::TestParamInfo<Scenario>& scenario) { return std::string(scenario.param.name); });

// The debug messages a scope hears.
class DebugMessages {
 public:
  DebugMessages() { previous = qInstallMessageHandler(&DebugMessages::Hear); }
  ~DebugMessages() { qInstallMessageHandler(previous); }
  static inline std::vector<std::string> heard;  // main thread only

 private:
  static void Hear(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtDebugMsg) heard.push_back(text.toStdString());
  }
  QtMessageHandler previous = nullptr;
};

TEST(InitGDIPlus, OnlyAReleaseBelowZeroIsReported) {
  DebugMessages messages;
  DebugMessages::heard.clear();
  InitGDIPlus users;
  users.Acquire();
  users.Release();
  EXPECT_TRUE(DebugMessages::heard.empty()) << "balanced calls say nothing";
  users.Release();
  ASSERT_EQ(DebugMessages::heard.size(), 1u);
  EXPECT_NE(DebugMessages::heard[0].find("count to -1"), std::string::npos) << DebugMessages::heard[0];
  users.Acquire();
  users.Acquire();
  EXPECT_EQ(DebugMessages::heard.size(), 1u);
  users.Release();
  EXPECT_EQ(users.useCount, 0);
  if (users.started) Gdiplus::GdiplusShutdown(users.token);
}

TEST(InitGDIPlus, DestructionNeverShutsTheLayerDown) {
  ULONG_PTR token = 0;
  {
    InitGDIPlus users;
    users.Acquire();
    token = users.token;
  }
  EXPECT_TRUE(Gdiplus::IsGdiplusRunning());
  Gdiplus::GdiplusShutdown(token);
  EXPECT_FALSE(Gdiplus::IsGdiplusRunning());
}

}  // namespace
