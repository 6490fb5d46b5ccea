// Broken objects: one whose construction failed answers every call with the
// status its construction got, changes nothing, draws nothing and hands out
// only empty values; a good object handed a broken one refuses it with
// InvalidParameter. Each table calls every public method of its class.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/graphics/Gdiplus.h"
#include "tests/support/Pixels.h"

using namespace Gdiplus;
using orvane::test::MaxImageDifference;

namespace {

constexpr REAL kNaN = std::numeric_limits<REAL>::quiet_NaN();
constexpr REAL kInf = std::numeric_limits<REAL>::infinity();

// What a call answered: its status (for a call that returns a value, the
// object's last status after it) and whether it handed anything out: a value
// other than its type's empty one, a written out-parameter, a good object.
struct Answer {
  Status status;
  bool handedOut = false;
};

template <typename T, typename V>
Answer Value(const T& object, V value, V empty = V()) {
  return {object.GetLastStatus(), !(value == empty)};
}

template <typename T>
struct Call {
  const char* name;
  std::function<Answer(T&)> call;
  Status onGood = Ok;  // what a good object answers to the same arguments
};

template <typename T>
void PrintTo(const Call<T>& call, std::ostream* os) {
  *os << call.name;
}

struct CallName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return info.param.name;
  }
};

template <typename T>
struct Broken {
  const char* name;
  std::function<std::unique_ptr<T>()> make;
  Status failure;  // what its construction answers
};

// A clone as a call answers it: good or not.
template <typename C>
Answer CloneAnswer(const GdiplusBase& source, C* clone) {
  const std::unique_ptr<C> owned(clone);
  return {source.GetLastStatus(), owned != nullptr && owned->GetLastStatus() == Ok};
}

std::array<REAL, 6> Elements(const Matrix& matrix) {
  std::array<REAL, 6> elements{};
  matrix.GetElements(elements.data());
  return elements;
}

// A bitmap whose every pixel differs from its neighbours, so that any draw shows.
void PaintPattern(Bitmap& bitmap) {
  for (INT y = 0; y < static_cast<INT>(bitmap.GetHeight()); ++y)
    for (INT x = 0; x < static_cast<INT>(bitmap.GetWidth()); ++x)
      bitmap.SetPixel(x, y, Color(255, static_cast<BYTE>(x * 10), static_cast<BYTE>(y * 10), 128));
}

std::unique_ptr<Bitmap> Snapshot(const Bitmap& bitmap) {
  return std::unique_ptr<Bitmap>(static_cast<Bitmap*>(bitmap.Clone()));
}

LOGFONTW Tahoma() {
  LOGFONTW logfont{};
  const std::wstring face = L"Tahoma";
  std::copy(face.begin(), face.end(), logfont.lfFaceName);
  logfont.lfHeight = 12;
  return logfont;
}

std::unique_ptr<Font> GoodFont() {
  Bitmap scratch(1, 1);
  Graphics g(&scratch);
  const LOGFONTW logfont = Tahoma();
  HDC dc = g.GetHDC();
  auto font = std::make_unique<Font>(dc, &logfont);
  g.ReleaseHDC(dc);
  return font;
}

std::unique_ptr<Bitmap> Decoded(const std::vector<BYTE>& bytes) {
  IStream* stream = SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size()));
  std::unique_ptr<Bitmap> bitmap(Bitmap::FromStream(stream));
  stream->Release();
  return bitmap;
}

// Nothing to look at beyond the calls for most classes; a graphics also has pixels.
template <typename T>
void ExpectNothingDrawn(const T&) {}

// The calls of the table that no longer answer failure with nothing handed out.
template <typename T>
std::string Misanswered(T& object, const std::vector<Call<T>>& table, Status failure) {
  std::string wrong;
  for (const Call<T>& call : table) {
    const Answer answer = call.call(object);
    if (answer.status != failure || answer.handedOut) wrong += std::string(" ") + call.name;
  }
  return wrong;
}

// The call on each broken object answers its failure, hands out nothing and
// leaves the object as broken as it was (every call of the table still
// answers the failure); on a good object it answers onGood, which shows that
// its arguments alone are fine.
template <typename T>
void ExpectBrokenAnswers(const Call<T>& call, const std::vector<Call<T>>& table,
                         const std::vector<Broken<T>>& broken, const std::function<std::unique_ptr<T>()>& good) {
  for (const Broken<T>& kind : broken) {
    SCOPED_TRACE(kind.name);
    const std::unique_ptr<T> object = kind.make();
    ASSERT_EQ(object->GetLastStatus(), kind.failure) << "made broken";
    const Answer answer = call.call(*object);
    EXPECT_EQ(answer.status, kind.failure);
    EXPECT_FALSE(answer.handedOut);
    EXPECT_EQ(object->GetLastStatus(), kind.failure);
    EXPECT_EQ(Misanswered(*object, table, kind.failure), "") << "calls that stopped answering the failure after "
                                                             << call.name;
    ExpectNothingDrawn(*object);
  }
  const std::unique_ptr<T> object = good();
  EXPECT_EQ(call.call(*object).status, call.onGood) << "the same call on a good object";
}

// ---- Bitmap (and Image)

std::filesystem::path SavePath() {
  return std::filesystem::temp_directory_path() / ("orvane-broken-" + std::to_string(getpid()) + ".png");
}

std::vector<Call<Bitmap>> BitmapCalls() {
  return {
      {"Clone", [](Bitmap& b) { return CloneAnswer(b, b.Clone()); }},
      {"GetWidth", [](Bitmap& b) { return Value(b, b.GetWidth()); }},
      {"GetHeight", [](Bitmap& b) { return Value(b, b.GetHeight()); }},
      {"GetHorizontalResolution", [](Bitmap& b) { return Value(b, b.GetHorizontalResolution()); }},
      {"GetVerticalResolution", [](Bitmap& b) { return Value(b, b.GetVerticalResolution()); }},
      {"GetPixelFormat", [](Bitmap& b) { return Value(b, b.GetPixelFormat()); }},
      {"GetType", [](Bitmap& b) { return Value(b, b.GetType(), ImageTypeUnknown); }},
      {"Save",
       [](Bitmap& b) {
         CLSID png;
         GetEncoderClsid(L"image/png", &png);
         const std::filesystem::path path = SavePath();
         const Status status = b.Save(path.wstring().c_str(), &png);
         const bool written = std::filesystem::remove(path);
         return Answer{status, written};
       }},
      {"Save_NoEncoder", [](Bitmap& b) { return Answer{b.Save(SavePath().wstring().c_str(), nullptr)}; },
       InvalidParameter},
      {"GetPixel",
       [](Bitmap& b) {
         Color color(0x12345678);
         const Status status = b.GetPixel(0, 0, &color);
         return Answer{status, color.GetValue() != 0x12345678};
       }},
      {"GetPixel_Outside",
       [](Bitmap& b) {
         Color color;
         return Answer{b.GetPixel(-1, 0, &color)};
       },
       InvalidParameter},
      {"SetPixel", [](Bitmap& b) { return Answer{b.SetPixel(0, 0, Color::Red)}; }},
      {"SetResolution", [](Bitmap& b) { return Answer{b.SetResolution(72, 72)}; }},
  };
}

std::vector<Broken<Bitmap>> BrokenBitmaps() {
  return {
      {"ZeroSize", [] { return std::make_unique<Bitmap>(0, 0); }, InvalidParameter},
      {"NegativeWidth", [] { return std::make_unique<Bitmap>(-1, 5); }, InvalidParameter},
      {"TooLarge", [] { return std::make_unique<Bitmap>(100000, 100000); }, OutOfMemory},
      {"UnknownFormat", [] { return std::make_unique<Bitmap>(4, 4, PixelFormat(0)); }, InvalidParameter},
      {"NoGraphics", [] { return std::make_unique<Bitmap>(4, 4, static_cast<Graphics*>(nullptr)); },
       InvalidParameter},
      {"BrokenGraphics",
       [] {
         Graphics broken(static_cast<Image*>(nullptr));
         return std::make_unique<Bitmap>(4, 4, &broken);
       },
       InvalidParameter},
      {"NoStream", [] { return std::make_unique<Bitmap>(static_cast<IStream*>(nullptr)); }, InvalidParameter},
      {"NotAnImage", [] { return Decoded(std::vector<BYTE>(64, 0xFF)); }, UnknownImageFormat},
  };
}

class BrokenBitmap : public ::testing::TestWithParam<Call<Bitmap>> {};

TEST_P(BrokenBitmap, AnswersItsFailure) {
  ExpectBrokenAnswers<Bitmap>(GetParam(), BitmapCalls(), BrokenBitmaps(), [] { return std::make_unique<Bitmap>(4, 4); });
}

INSTANTIATE_TEST_SUITE_P(Calls, BrokenBitmap, ::testing::ValuesIn(BitmapCalls()), CallName());

// ---- Graphics

enum class Target { Bitmap, NullImage, EmptyBitmap, TooLargeBitmap, BusyBitmap, NullDeviceContext, NullWindow };

// A graphics with the good arguments its calls take.
struct GraphicsScene {
  explicit GraphicsScene(Target kind) : kind(kind) {
    PaintPattern(target);
    before = Snapshot(target);
    source.SetPixel(1, 1, Color::Red);
    path.AddEllipse(2, 2, 10, 10);
    switch (kind) {
      case Target::Bitmap: g = std::make_unique<Graphics>(&target); break;
      case Target::NullImage: g = std::make_unique<Graphics>(static_cast<Image*>(nullptr)); break;
      case Target::EmptyBitmap:
      case Target::TooLargeBitmap:
        brokenTarget = kind == Target::EmptyBitmap ? std::make_unique<Bitmap>(0, 0)
                                                   : std::make_unique<Bitmap>(100000, 100000);
        g = std::make_unique<Graphics>(brokenTarget.get());
        break;
      case Target::BusyBitmap:
        holder = std::make_unique<Graphics>(&target);
        g = std::make_unique<Graphics>(&target);
        break;
      case Target::NullDeviceContext: g = std::make_unique<Graphics>(static_cast<HDC>(nullptr)); break;
      case Target::NullWindow: g = std::make_unique<Graphics>(static_cast<HWND>(nullptr)); break;
    }
  }
  Status GetLastStatus() const { return g->GetLastStatus(); }

  Target kind;
  Bitmap target{24, 24};
  std::unique_ptr<Bitmap> before;  // the target's pixels before any call
  Bitmap source{4, 4};
  Pen pen{Color(Color::Black), 2};
  SolidBrush brush{Color(Color::Black)};
  GraphicsPath path;
  Matrix matrix{1, 0, 0, 1, 2, 3};
  std::unique_ptr<Font> font = GoodFont();
  StringFormat format;
  std::unique_ptr<Bitmap> brokenTarget;
  std::unique_ptr<Graphics> holder;  // the good graphics that keeps the target busy
  std::unique_ptr<Graphics> g;       // the graphics under test
};

void ExpectNothingDrawn(const GraphicsScene& scene) {
  EXPECT_EQ(MaxImageDifference(scene.target, *scene.before), 0) << "the target was drawn on";
}

std::vector<Call<GraphicsScene>> GraphicsCalls() {
  using S = GraphicsScene;
  return {
      {"GetHDC",
       [](S& s) {
         HDC dc = s.g->GetHDC();
         if (dc != nullptr) s.g->ReleaseHDC(dc);
         return Answer{s.GetLastStatus(), dc != nullptr};
       }},
      {"ReleaseHDC",
       [](S& s) {
         s.g->ReleaseHDC(nullptr);
         return Answer{s.GetLastStatus()};
       }},
      {"GetDpiX", [](S& s) { return Value(s, s.g->GetDpiX()); }},
      {"GetDpiY", [](S& s) { return Value(s, s.g->GetDpiY()); }},
      {"SetSmoothingMode", [](S& s) { return Answer{s.g->SetSmoothingMode(SmoothingModeAntiAlias)}; }},
      {"GetSmoothingMode", [](S& s) { return Value(s, s.g->GetSmoothingMode(), SmoothingModeInvalid); }},
      {"SetInterpolationMode",
       [](S& s) { return Answer{s.g->SetInterpolationMode(InterpolationModeNearestNeighbor)}; }},
      {"GetInterpolationMode",
       [](S& s) { return Value(s, s.g->GetInterpolationMode(), InterpolationModeInvalid); }},
      {"SetPixelOffsetMode", [](S& s) { return Answer{s.g->SetPixelOffsetMode(PixelOffsetModeHalf)}; }},
      {"GetPixelOffsetMode", [](S& s) { return Value(s, s.g->GetPixelOffsetMode(), PixelOffsetModeInvalid); }},
      {"SetTextRenderingHint", [](S& s) { return Answer{s.g->SetTextRenderingHint(TextRenderingHintAntiAlias)}; }},
      {"GetTextRenderingHint", [](S& s) { return Value(s, s.g->GetTextRenderingHint()); }},
      {"SetTransform", [](S& s) { return Answer{s.g->SetTransform(&s.matrix)}; }},
      {"GetTransform",
       [](S& s) {
         Matrix out(2, 0, 0, 2, 5, 5);
         const Status status = s.g->GetTransform(&out);
         return Answer{status, Elements(out) != std::array<REAL, 6>{2, 0, 0, 2, 5, 5}};
       }},
      {"ResetTransform", [](S& s) { return Answer{s.g->ResetTransform()}; }},
      {"MultiplyTransform", [](S& s) { return Answer{s.g->MultiplyTransform(&s.matrix, MatrixOrderAppend)}; }},
      {"TranslateTransform", [](S& s) { return Answer{s.g->TranslateTransform(1, 2)}; }},
      {"RotateTransform", [](S& s) { return Answer{s.g->RotateTransform(30)}; }},
      {"SetClip_RectF", [](S& s) { return Answer{s.g->SetClip(RectF(1, 1, 5, 5))}; }},
      {"SetClip_Rect", [](S& s) { return Answer{s.g->SetClip(Rect(1, 1, 5, 5), CombineModeIntersect)}; }},
      {"SetClip_Union", [](S& s) { return Answer{s.g->SetClip(RectF(1, 1, 5, 5), CombineModeUnion)}; },
       NotImplemented},
      {"SetClip_NaN", [](S& s) { return Answer{s.g->SetClip(RectF(kNaN, 1, 5, 5))}; }, InvalidParameter},
      {"ResetClip", [](S& s) { return Answer{s.g->ResetClip()}; }},
      {"IsClipEmpty", [](S& s) { return Value(s, s.g->IsClipEmpty()); }},
      {"Clear", [](S& s) { return Answer{s.g->Clear(Color::Red)}; }},
      {"FillRectangle_RectF", [](S& s) { return Answer{s.g->FillRectangle(&s.brush, RectF(0, 0, 8, 8))}; }},
      {"FillRectangle_Reals", [](S& s) { return Answer{s.g->FillRectangle(&s.brush, 0.0f, 0.0f, 8.0f, 8.0f)}; }},
      {"FillRectangle_Rect", [](S& s) { return Answer{s.g->FillRectangle(&s.brush, Rect(0, 0, 8, 8))}; }},
      {"FillRectangle_Ints", [](S& s) { return Answer{s.g->FillRectangle(&s.brush, 0, 0, 8, 8)}; }},
      {"FillRectangle_NoBrush", [](S& s) { return Answer{s.g->FillRectangle(nullptr, RectF(0, 0, 8, 8))}; },
       InvalidParameter},
      {"FillEllipse", [](S& s) { return Answer{s.g->FillEllipse(&s.brush, RectF(0, 0, 8, 8))}; }},
      {"FillEllipse_NaN", [](S& s) { return Answer{s.g->FillEllipse(&s.brush, RectF(0, 0, kNaN, 8))}; },
       InvalidParameter},
      {"FillPath", [](S& s) { return Answer{s.g->FillPath(&s.brush, &s.path)}; }},
      {"DrawPath", [](S& s) { return Answer{s.g->DrawPath(&s.pen, &s.path)}; }},
      {"DrawLine", [](S& s) { return Answer{s.g->DrawLine(&s.pen, 0, 0, 20, 20)}; }},
      {"DrawLine_Inf", [](S& s) { return Answer{s.g->DrawLine(&s.pen, 0, 0, kInf, 20)}; }, InvalidParameter},
      {"DrawRectangle", [](S& s) { return Answer{s.g->DrawRectangle(&s.pen, RectF(2, 2, 10, 10))}; }},
      {"DrawImage_Reals", [](S& s) { return Answer{s.g->DrawImage(&s.source, 1.0f, 1.0f)}; }},
      {"DrawImage_PointF", [](S& s) { return Answer{s.g->DrawImage(&s.source, PointF(1, 1))}; }},
      {"DrawImage_Scaled", [](S& s) { return Answer{s.g->DrawImage(&s.source, 1.0f, 1.0f, 9.0f, 9.0f)}; }},
      {"DrawImage_RectF", [](S& s) { return Answer{s.g->DrawImage(&s.source, RectF(1, 1, 9, 9))}; }},
      {"DrawImage_Source",
       [](S& s) { return Answer{s.g->DrawImage(&s.source, RectF(1, 1, 9, 9), 0, 0, 2, 2, UnitPixel)}; }},
      {"DrawImage_Inches",
       [](S& s) { return Answer{s.g->DrawImage(&s.source, RectF(1, 1, 9, 9), 0, 0, 2, 2, UnitInch)}; },
       NotImplemented},
      {"DrawImage_NoImage", [](S& s) { return Answer{s.g->DrawImage(nullptr, 1.0f, 1.0f)}; }, InvalidParameter},
      {"DrawString_RectF",
       [](S& s) {
         return Answer{s.g->DrawString(L"Hi", -1, s.font.get(), RectF(0, 0, 24, 24), &s.format, &s.brush)};
       }},
      {"DrawString_PointF",
       [](S& s) { return Answer{s.g->DrawString(L"Hi", 2, s.font.get(), PointF(0, 0), nullptr, &s.brush)}; }},
      {"DrawString_NoText",
       [](S& s) { return Answer{s.g->DrawString(nullptr, -1, s.font.get(), PointF(0, 0), nullptr, &s.brush)}; },
       InvalidParameter},
      {"MeasureString",
       [](S& s) {
         RectF box(1, 2, 3, 4);
         INT fitted = -7, lines = -7;
         const Status status =
             s.g->MeasureString(L"Hi", -1, s.font.get(), RectF(0, 0, 24, 24), &s.format, &box, &fitted, &lines);
         return Answer{status, !box.Equals(RectF(1, 2, 3, 4)) || fitted != -7 || lines != -7};
       }},
  };
}

std::vector<Broken<GraphicsScene>> BrokenGraphics() {
  using S = GraphicsScene;
  return {
      {"NullImage", [] { return std::make_unique<S>(Target::NullImage); }, InvalidParameter},
      {"EmptyBitmap", [] { return std::make_unique<S>(Target::EmptyBitmap); }, InvalidParameter},
      {"TooLargeBitmap", [] { return std::make_unique<S>(Target::TooLargeBitmap); }, InvalidParameter},
      {"BusyBitmap", [] { return std::make_unique<S>(Target::BusyBitmap); }, ObjectBusy},
      {"NullDeviceContext", [] { return std::make_unique<S>(Target::NullDeviceContext); }, InvalidParameter},
      {"NullWindow", [] { return std::make_unique<S>(Target::NullWindow); }, InvalidParameter},
  };
}

class BrokenGraphicsTest : public ::testing::TestWithParam<Call<GraphicsScene>> {};

TEST_P(BrokenGraphicsTest, AnswersItsFailure) {
  ExpectBrokenAnswers<GraphicsScene>(GetParam(), GraphicsCalls(), BrokenGraphics(),
                                     [] { return std::make_unique<GraphicsScene>(Target::Bitmap); });
}

INSTANTIATE_TEST_SUITE_P(Calls, BrokenGraphicsTest, ::testing::ValuesIn(GraphicsCalls()), CallName());

// ---- Pen

std::vector<Call<Pen>> PenCalls() {
  return {
      {"Clone", [](Pen& p) { return CloneAnswer(p, p.Clone()); }},
      {"GetColor",
       [](Pen& p) {
         Color color(0x12345678);
         const Status status = p.GetColor(&color);
         return Answer{status, color.GetValue() != 0x12345678};
       }},
      {"SetColor", [](Pen& p) { return Answer{p.SetColor(Color::Red)}; }},
      {"GetWidth", [](Pen& p) { return Value(p, p.GetWidth()); }},
      {"SetWidth", [](Pen& p) { return Answer{p.SetWidth(2)}; }},
      {"GetDashStyle", [](Pen& p) { return Value(p, p.GetDashStyle()); }},
      {"SetDashStyle", [](Pen& p) { return Answer{p.SetDashStyle(DashStyleDot)}; }},
      {"SetDashPattern",
       [](Pen& p) {
         const REAL pattern[] = {2, 1};
         return Answer{p.SetDashPattern(pattern, 2)};
       }},
      {"GetDashPatternCount", [](Pen& p) { return Value(p, p.GetDashPatternCount()); }},
      {"GetLineJoin", [](Pen& p) { return Value(p, p.GetLineJoin()); }},
      {"SetLineJoin", [](Pen& p) { return Answer{p.SetLineJoin(LineJoinRound)}; }},
      {"GetDashPattern",
       [](Pen& p) {
         std::array<REAL, 8> pattern;
         pattern.fill(-1);
         const Status status = p.GetDashPattern(pattern.data(), 8);
         return Answer{status, pattern[0] != -1};
       }},
  };
}

std::vector<Broken<Pen>> BrokenPens() {
  return {
      {"NegativeWidth", [] { return std::make_unique<Pen>(Color::Black, -1.0f); }, InvalidParameter},
      {"NaNWidth", [] { return std::make_unique<Pen>(Color::Black, kNaN); }, InvalidParameter},
      {"InfiniteWidth", [] { return std::make_unique<Pen>(Color::Black, kInf); }, InvalidParameter},
  };
}

class BrokenPen : public ::testing::TestWithParam<Call<Pen>> {};

TEST_P(BrokenPen, AnswersItsFailure) {
  ExpectBrokenAnswers<Pen>(GetParam(), PenCalls(), BrokenPens(), [] { return std::make_unique<Pen>(Color::Black); });
}

INSTANTIATE_TEST_SUITE_P(Calls, BrokenPen, ::testing::ValuesIn(PenCalls()), CallName());

// ---- LinearGradientBrush

std::vector<Call<LinearGradientBrush>> LinearGradientCalls() {
  using B = LinearGradientBrush;
  return {
      {"Clone", [](B& b) { return CloneAnswer(b, b.Clone()); }},
      // The type is the class's own, broken or not: callers pick the class by it.
      {"GetType", [](B& b) { return Answer{b.GetType() == BrushTypeLinearGradient ? b.GetLastStatus() : GenericError}; }},
      {"GetLinearColors",
       [](B& b) {
         Color colors[2] = {Color(0x12345678), Color(0x12345678)};
         const Status status = b.GetLinearColors(colors);
         return Answer{status, colors[0].GetValue() != 0x12345678 || colors[1].GetValue() != 0x12345678};
       }},
      {"SetLinearColors", [](B& b) { return Answer{b.SetLinearColors(Color::Red, Color::Blue)}; }},
      {"GetRectangle",
       [](B& b) {
         RectF rect(1, 2, 3, 4);
         const Status status = b.GetRectangle(&rect);
         return Answer{status, !rect.Equals(RectF(1, 2, 3, 4))};
       }},
      {"GetMode", [](B& b) { return Value(b, b.GetMode()); }},
      {"GetWrapMode", [](B& b) { return Value(b, b.GetWrapMode()); }},
      {"SetWrapMode", [](B& b) { return Answer{b.SetWrapMode(WrapModeTileFlipX)}; }},
      {"SetBlend",
       [](B& b) {
         const REAL factors[] = {0, 1, 0};
         const REAL positions[] = {0, 0.5f, 1};
         return Answer{b.SetBlend(factors, positions, 3)};
       }},
      {"GetBlendCount", [](B& b) { return Value(b, b.GetBlendCount()); }},
      {"GetBlend",
       [](B& b) {
         std::array<REAL, 4> factors, positions;
         factors.fill(-1);
         positions.fill(-1);
         const Status status = b.GetBlend(factors.data(), positions.data(), 4);
         return Answer{status, factors[0] != -1 || positions[0] != -1};
       }},
  };
}

std::vector<Broken<LinearGradientBrush>> BrokenLinearGradients() {
  using B = LinearGradientBrush;
  return {
      {"EmptyRect",
       [] { return std::make_unique<B>(RectF(0, 0, 0, 10), Color::Black, Color::White, LinearGradientModeVertical); },
       InvalidParameter},
      {"NaNRect",
       [] { return std::make_unique<B>(RectF(0, kNaN, 5, 10), Color::Black, Color::White, LinearGradientModeVertical); },
       InvalidParameter},
      {"UnknownMode",
       [] {
         return std::make_unique<B>(RectF(0, 0, 5, 10), Color::Black, Color::White, static_cast<LinearGradientMode>(7));
       },
       InvalidParameter},
      {"SamePoints",
       [] { return std::make_unique<B>(PointF(3, 3), PointF(3, 3), Color::Black, Color::White); }, InvalidParameter},
      {"InfinitePoint",
       [] { return std::make_unique<B>(PointF(0, 0), PointF(kInf, 3), Color::Black, Color::White); },
       InvalidParameter},
  };
}

class BrokenLinearGradient : public ::testing::TestWithParam<Call<LinearGradientBrush>> {};

TEST_P(BrokenLinearGradient, AnswersItsFailure) {
  ExpectBrokenAnswers<LinearGradientBrush>(GetParam(), LinearGradientCalls(), BrokenLinearGradients(), [] {
    return std::make_unique<LinearGradientBrush>(RectF(0, 0, 5, 10), Color::Black, Color::White,
                                                 LinearGradientModeVertical);
  });
}

INSTANTIATE_TEST_SUITE_P(Calls, BrokenLinearGradient, ::testing::ValuesIn(LinearGradientCalls()), CallName());

// ---- PathGradientBrush

const PointF kTriangle[] = {{0, 0}, {10, 0}, {5, 8}};

std::vector<Call<PathGradientBrush>> PathGradientCalls() {
  using B = PathGradientBrush;
  return {
      {"Clone", [](B& b) { return CloneAnswer(b, b.Clone()); }},
      // The type is the class's own, broken or not: callers pick the class by it.
      {"GetType", [](B& b) { return Answer{b.GetType() == BrushTypePathGradient ? b.GetLastStatus() : GenericError}; }},
      {"GetCenterColor",
       [](B& b) {
         Color color(0x12345678);
         const Status status = b.GetCenterColor(&color);
         return Answer{status, color.GetValue() != 0x12345678};
       }},
      {"SetCenterColor", [](B& b) { return Answer{b.SetCenterColor(Color::Red)}; }},
      {"GetCenterPoint",
       [](B& b) {
         PointF point(-3, -3);
         const Status status = b.GetCenterPoint(&point);
         return Answer{status, !point.Equals(PointF(-3, -3))};
       }},
      {"SetCenterPoint", [](B& b) { return Answer{b.SetCenterPoint(PointF(4, 4))}; }},
      {"GetPointCount", [](B& b) { return Value(b, b.GetPointCount()); }},
      {"GetSurroundColorCount", [](B& b) { return Value(b, b.GetSurroundColorCount()); }},
      {"SetSurroundColors",
       [](B& b) {
         const Color colors[] = {Color::Red};
         INT count = 1;
         return Answer{b.SetSurroundColors(colors, &count)};
       }},
      {"GetSurroundColors",
       [](B& b) {
         Color colors[4] = {Color(0x12345678)};
         INT count = 4;
         const Status status = b.GetSurroundColors(colors, &count);
         return Answer{status, count != 4 || colors[0].GetValue() != 0x12345678};
       }},
  };
}

std::vector<Broken<PathGradientBrush>> BrokenPathGradients() {
  using B = PathGradientBrush;
  return {
      {"NoPath", [] { return std::make_unique<B>(static_cast<const GraphicsPath*>(nullptr)); }, InvalidParameter},
      {"EmptyPath",
       [] {
         GraphicsPath empty;
         return std::make_unique<B>(&empty);
       },
       OutOfMemory},
      {"BrokenPath",
       [] {
         GraphicsPath broken(static_cast<FillMode>(2));
         return std::make_unique<B>(&broken);
       },
       InvalidParameter},
      {"TwoPoints", [] { return std::make_unique<B>(kTriangle, 2); }, InvalidParameter},
      {"NoPoints", [] { return std::make_unique<B>(static_cast<const PointF*>(nullptr), 3); }, InvalidParameter},
      {"NaNPoint",
       [] {
         const PointF points[] = {{0, 0}, {kNaN, 0}, {5, 8}};
         return std::make_unique<B>(points, 3);
       },
       InvalidParameter},
  };
}

class BrokenPathGradient : public ::testing::TestWithParam<Call<PathGradientBrush>> {};

TEST_P(BrokenPathGradient, AnswersItsFailure) {
  ExpectBrokenAnswers<PathGradientBrush>(GetParam(), PathGradientCalls(), BrokenPathGradients(),
                                         [] { return std::make_unique<PathGradientBrush>(kTriangle, 3); });
}

INSTANTIATE_TEST_SUITE_P(Calls, BrokenPathGradient, ::testing::ValuesIn(PathGradientCalls()), CallName());

// ---- Font
// A face that is not installed is not a failure: the closest installed face
// draws instead (see Font.h). A font fails only without a record or a device.

std::vector<Call<Font>> FontCalls() {
  return {
      {"Clone", [](Font& f) { return CloneAnswer(f, f.Clone()); }},
      {"IsAvailable", [](Font& f) { return Value(f, f.IsAvailable()); }},
      {"GetSize", [](Font& f) { return Value(f, f.GetSize()); }},
      {"GetUnit", [](Font& f) { return Value(f, f.GetUnit(), UnitWorld); }},
      {"GetStyle",
       [](Font& f) {
         // Regular is 0, the empty style: a good font answers it too.
         return Value(f, f.GetStyle());
       }},
      {"GetHeight", [](Font& f) { return Value(f, f.GetHeight(96)); }},
      {"GetFamilyName",
       [](Font& f) {
         // A broken font names no family: the empty name.
         WCHAR name[LF_FACESIZE];
         std::fill(std::begin(name), std::end(name), L'x');
         const Status status = f.GetFamilyName(name);
         return Answer{status, name[0] != 0};
       }},
      {"GetFamilyName_NoBuffer", [](Font& f) { return Answer{f.GetFamilyName(nullptr)}; }, InvalidParameter},
  };
}

std::vector<Broken<Font>> BrokenFonts() {
  return {
      {"NoDeviceContext",
       [] {
         const LOGFONTW logfont = Tahoma();
         return std::make_unique<Font>(nullptr, &logfont);
       },
       InvalidParameter},
      {"NoRecord",
       [] {
         Bitmap scratch(1, 1);
         Graphics g(&scratch);
         HDC dc = g.GetHDC();
         auto font = std::make_unique<Font>(dc, nullptr);
         g.ReleaseHDC(dc);
         return font;
       },
       InvalidParameter},
  };
}

class BrokenFont : public ::testing::TestWithParam<Call<Font>> {};

TEST_P(BrokenFont, AnswersItsFailure) {
  ExpectBrokenAnswers<Font>(GetParam(), FontCalls(), BrokenFonts(), GoodFont);
}

INSTANTIATE_TEST_SUITE_P(Calls, BrokenFont, ::testing::ValuesIn(FontCalls()), CallName());

// ---- StringFormat

std::vector<Call<StringFormat>> StringFormatCalls() {
  using F = StringFormat;
  return {
      {"Clone", [](F& f) { return CloneAnswer(f, f.Clone()); }},
      {"SetAlignment", [](F& f) { return Answer{f.SetAlignment(StringAlignmentCenter)}; }},
      {"GetAlignment", [](F& f) { return Value(f, f.GetAlignment()); }},
      {"SetLineAlignment", [](F& f) { return Answer{f.SetLineAlignment(StringAlignmentFar)}; }},
      {"GetLineAlignment", [](F& f) { return Value(f, f.GetLineAlignment()); }},
      {"SetFormatFlags", [](F& f) { return Answer{f.SetFormatFlags(StringFormatFlagsNoClip)}; }},
      {"GetFormatFlags", [](F& f) { return Value(f, f.GetFormatFlags()); }},
      {"SetTrimming", [](F& f) { return Answer{f.SetTrimming(StringTrimmingWord)}; }},
      {"GetTrimming", [](F& f) { return Value(f, f.GetTrimming()); }},
  };
}

std::vector<Broken<StringFormat>> BrokenStringFormats() {
  return {
      {"CopyOfNothing", [] { return std::make_unique<StringFormat>(static_cast<const StringFormat*>(nullptr)); },
       InvalidParameter},
      {"CopyOfBroken",
       [] {
         const StringFormat broken(static_cast<const StringFormat*>(nullptr));
         return std::make_unique<StringFormat>(&broken);
       },
       InvalidParameter},
  };
}

class BrokenStringFormat : public ::testing::TestWithParam<Call<StringFormat>> {};

TEST_P(BrokenStringFormat, AnswersItsFailure) {
  ExpectBrokenAnswers<StringFormat>(GetParam(), StringFormatCalls(), BrokenStringFormats(),
                                    [] { return std::make_unique<StringFormat>(StringFormatFlagsNoWrap); });
}

INSTANTIATE_TEST_SUITE_P(Calls, BrokenStringFormat, ::testing::ValuesIn(StringFormatCalls()), CallName());

// ---- GraphicsPath

std::vector<Call<GraphicsPath>> PathCalls() {
  using P = GraphicsPath;
  return {
      {"Clone", [](P& p) { return CloneAnswer(p, p.Clone()); }},
      {"GetFillMode", [](P& p) { return Value(p, p.GetFillMode()); }},
      {"SetFillMode", [](P& p) { return Answer{p.SetFillMode(FillModeWinding)}; }},
      {"AddLine_Reals", [](P& p) { return Answer{p.AddLine(0.0f, 0.0f, 5.0f, 5.0f)}; }},
      {"AddLine_Points", [](P& p) { return Answer{p.AddLine(PointF(0, 0), PointF(5, 5))}; }},
      {"AddRectangle", [](P& p) { return Answer{p.AddRectangle(RectF(0, 0, 5, 5))}; }},
      {"AddEllipse_RectF", [](P& p) { return Answer{p.AddEllipse(RectF(0, 0, 5, 5))}; }},
      {"AddEllipse_Reals", [](P& p) { return Answer{p.AddEllipse(0, 0, 5, 5)}; }},
      {"AddPolygon", [](P& p) { return Answer{p.AddPolygon(kTriangle, 3)}; }},
      {"AddPolygon_TwoPoints", [](P& p) { return Answer{p.AddPolygon(kTriangle, 2)}; }, InvalidParameter},
      {"AddPath",
       [](P& p) {
         GraphicsPath other;
         other.AddEllipse(0, 0, 5, 5);
         return Answer{p.AddPath(&other, TRUE)};
       }},
      {"StartFigure", [](P& p) { return Answer{p.StartFigure()}; }},
      {"CloseFigure", [](P& p) { return Answer{p.CloseFigure()}; }},
      {"Reset", [](P& p) { return Answer{p.Reset()}; }},
      {"Transform",
       [](P& p) {
         const Matrix shift(1, 0, 0, 1, 2, 2);
         return Answer{p.Transform(&shift)};
       }},
      {"GetBounds",
       [](P& p) {
         RectF bounds(1, 2, 3, 4);
         const Status status = p.GetBounds(&bounds);
         return Answer{status, !bounds.Equals(RectF(1, 2, 3, 4))};
       }},
      {"GetBounds_Transformed",
       [](P& p) {
         const Matrix shift(1, 0, 0, 1, 2, 2);
         RectF bounds(1, 2, 3, 4);
         const Status status = p.GetBounds(&bounds, &shift);
         return Answer{status, !bounds.Equals(RectF(1, 2, 3, 4))};
       }},
      {"GetPointCount", [](P& p) { return Value(p, p.GetPointCount()); }},
  };
}

std::vector<Broken<GraphicsPath>> BrokenPaths() {
  return {
      {"UnknownFillMode", [] { return std::make_unique<GraphicsPath>(static_cast<FillMode>(2)); }, InvalidParameter},
      {"NegativeFillMode", [] { return std::make_unique<GraphicsPath>(static_cast<FillMode>(-1)); }, InvalidParameter},
  };
}

class BrokenPath : public ::testing::TestWithParam<Call<GraphicsPath>> {};

TEST_P(BrokenPath, AnswersItsFailure) {
  ExpectBrokenAnswers<GraphicsPath>(GetParam(), PathCalls(), BrokenPaths(), [] {
    auto path = std::make_unique<GraphicsPath>(FillModeWinding);
    path->AddLine(0.0f, 0.0f, 3.0f, 3.0f);
    return path;
  });
}

INSTANTIATE_TEST_SUITE_P(Calls, BrokenPath, ::testing::ValuesIn(PathCalls()), CallName());

// ---- Matrix

std::vector<Call<Matrix>> MatrixCalls() {
  using M = Matrix;
  return {
      {"Clone", [](M& m) { return CloneAnswer(m, m.Clone()); }},
      {"GetElements",
       [](M& m) {
         std::array<REAL, 6> elements;
         elements.fill(-9);
         const Status status = m.GetElements(elements.data());
         return Answer{status, elements[0] != -9};
       }},
      {"SetElements", [](M& m) { return Answer{m.SetElements(2, 0, 0, 2, 1, 1)}; }},
      {"OffsetX", [](M& m) { return Value(m, m.OffsetX()); }},
      {"OffsetY", [](M& m) { return Value(m, m.OffsetY()); }},
      {"Reset", [](M& m) { return Answer{m.Reset()}; }},
      {"Multiply",
       [](M& m) {
         const Matrix scale(2, 0, 0, 2, 0, 0);
         return Answer{m.Multiply(&scale, MatrixOrderAppend)};
       }},
      {"Translate", [](M& m) { return Answer{m.Translate(1, 2)}; }},
      {"Scale", [](M& m) { return Answer{m.Scale(2, 3)}; }},
      {"Rotate", [](M& m) { return Answer{m.Rotate(45)}; }},
      {"RotateAt", [](M& m) { return Answer{m.RotateAt(45, PointF(3, 3))}; }},
      {"Invert", [](M& m) { return Answer{m.Invert()}; }},
      {"TransformPoints",
       [](M& m) {
         PointF points[2] = {{1, 1}, {2, 2}};
         const Status status = m.TransformPoints(points, 2);
         return Answer{status, !points[0].Equals(PointF(1, 1)) || !points[1].Equals(PointF(2, 2))};
       }},
      {"IsIdentity", [](M& m) { return Value(m, m.IsIdentity()); }},
      {"IsInvertible", [](M& m) { return Value(m, m.IsInvertible()); }},
      {"Equals",
       [](M& m) {
         const Matrix identity;
         return Value(m, m.Equals(&identity));
       }},
  };
}

std::vector<Broken<Matrix>> BrokenMatrices() {
  return {
      {"NaNElement", [] { return std::make_unique<Matrix>(kNaN, 0, 0, 1, 0, 0); }, InvalidParameter},
      {"InfiniteOffset", [] { return std::make_unique<Matrix>(1, 0, 0, 1, kInf, 0); }, InvalidParameter},
  };
}

class BrokenMatrix : public ::testing::TestWithParam<Call<Matrix>> {};

TEST_P(BrokenMatrix, AnswersItsFailure) {
  ExpectBrokenAnswers<Matrix>(GetParam(), MatrixCalls(), BrokenMatrices(), [] { return std::make_unique<Matrix>(); });
}

INSTANTIATE_TEST_SUITE_P(Calls, BrokenMatrix, ::testing::ValuesIn(MatrixCalls()), CallName());

// ---- A good object handed a broken one

// Good objects to call and, as their arguments, broken ones, or good ones of
// the same kinds to show that only the brokenness is refused.
struct ArgumentScene {
  explicit ArgumentScene(bool broken) : broken(broken) {
    PaintPattern(target);
    before = Snapshot(target);
    g = std::make_unique<Graphics>(&target);
    goodPath.AddEllipse(2, 2, 10, 10);
    if (broken) {
      linear = std::make_unique<LinearGradientBrush>(RectF(0, 0, 0, 8), Color::Black, Color::White,
                                                     LinearGradientModeHorizontal);
      pathGradient = std::make_unique<PathGradientBrush>(kTriangle, 2);
      pen = std::make_unique<Pen>(Color::Black, kNaN);
      path = std::make_unique<GraphicsPath>(static_cast<FillMode>(2));
      image = std::make_unique<Bitmap>(0, 0);
      const LOGFONTW logfont = Tahoma();
      font = std::make_unique<Font>(nullptr, &logfont);
      format = std::make_unique<StringFormat>(static_cast<const StringFormat*>(nullptr));
      matrix = std::make_unique<Matrix>(kNaN, 0, 0, 1, 0, 0);
      graphics = std::make_unique<Graphics>(static_cast<Image*>(nullptr));
    } else {
      linear = std::make_unique<LinearGradientBrush>(RectF(0, 0, 8, 8), Color::Black, Color::White,
                                                     LinearGradientModeHorizontal);
      pathGradient = std::make_unique<PathGradientBrush>(kTriangle, 3);
      pen = std::make_unique<Pen>(Color::Black, 2.0f);
      path = std::make_unique<GraphicsPath>();
      path->AddEllipse(2, 2, 10, 10);
      image = std::make_unique<Bitmap>(4, 4);
      font = GoodFont();
      format = std::make_unique<StringFormat>();
      matrix = std::make_unique<Matrix>(1, 0, 0, 1, 2, 3);
      graphics = std::make_unique<Graphics>(&scratch);
    }
  }
  bool broken;
  Bitmap target{24, 24};
  std::unique_ptr<Bitmap> before;
  Bitmap scratch{2, 2};
  std::unique_ptr<Graphics> g;
  SolidBrush solid{Color(Color::Black)};
  Pen goodPen{Color(Color::Black), 2};
  GraphicsPath goodPath;
  Matrix goodMatrix{1, 0, 0, 1, 5, 6};
  std::unique_ptr<Font> goodFont = GoodFont();
  // The arguments.
  std::unique_ptr<LinearGradientBrush> linear;
  std::unique_ptr<PathGradientBrush> pathGradient;
  std::unique_ptr<Pen> pen;
  std::unique_ptr<GraphicsPath> path;
  std::unique_ptr<Bitmap> image;
  std::unique_ptr<Font> font;
  std::unique_ptr<StringFormat> format;
  std::unique_ptr<Matrix> matrix;
  std::unique_ptr<Graphics> graphics;
};

// The status of a new object made from the scene's argument, and whether it is good.
template <typename T>
Answer Made(const T& made) {
  return {made.GetLastStatus(), made.GetLastStatus() == Ok};
}

std::vector<Call<ArgumentScene>> ArgumentCalls() {
  using S = ArgumentScene;
  return {
      {"FillRectangle_RectF", [](S& s) { return Answer{s.g->FillRectangle(s.linear.get(), RectF(0, 0, 8, 8))}; }},
      {"FillRectangle_Reals",
       [](S& s) { return Answer{s.g->FillRectangle(s.pathGradient.get(), 0.0f, 0.0f, 8.0f, 8.0f)}; }},
      {"FillRectangle_Rect", [](S& s) { return Answer{s.g->FillRectangle(s.linear.get(), Rect(0, 0, 8, 8))}; }},
      {"FillRectangle_Ints", [](S& s) { return Answer{s.g->FillRectangle(s.pathGradient.get(), 0, 0, 8, 8)}; }},
      {"FillEllipse", [](S& s) { return Answer{s.g->FillEllipse(s.linear.get(), RectF(0, 0, 8, 8))}; }},
      {"FillPath_Brush", [](S& s) { return Answer{s.g->FillPath(s.pathGradient.get(), &s.goodPath)}; }},
      {"FillPath_Path", [](S& s) { return Answer{s.g->FillPath(&s.solid, s.path.get())}; }},
      {"DrawPath_Pen", [](S& s) { return Answer{s.g->DrawPath(s.pen.get(), &s.goodPath)}; }},
      {"DrawPath_Path", [](S& s) { return Answer{s.g->DrawPath(&s.goodPen, s.path.get())}; }},
      {"DrawLine", [](S& s) { return Answer{s.g->DrawLine(s.pen.get(), 0, 0, 20, 20)}; }},
      {"DrawRectangle", [](S& s) { return Answer{s.g->DrawRectangle(s.pen.get(), RectF(2, 2, 10, 10))}; }},
      {"DrawImage_Reals", [](S& s) { return Answer{s.g->DrawImage(s.image.get(), 1.0f, 1.0f)}; }},
      {"DrawImage_PointF", [](S& s) { return Answer{s.g->DrawImage(s.image.get(), PointF(1, 1))}; }},
      {"DrawImage_Scaled", [](S& s) { return Answer{s.g->DrawImage(s.image.get(), 1.0f, 1.0f, 9.0f, 9.0f)}; }},
      {"DrawImage_RectF", [](S& s) { return Answer{s.g->DrawImage(s.image.get(), RectF(1, 1, 9, 9))}; }},
      {"DrawImage_Source",
       [](S& s) { return Answer{s.g->DrawImage(s.image.get(), RectF(1, 1, 9, 9), 0, 0, 2, 2, UnitPixel)}; }},
      {"DrawString_Font",
       [](S& s) { return Answer{s.g->DrawString(L"Hi", -1, s.font.get(), RectF(0, 0, 24, 24), nullptr, &s.solid)}; }},
      {"DrawString_Format",
       [](S& s) {
         return Answer{s.g->DrawString(L"Hi", -1, s.goodFont.get(), PointF(0, 0), s.format.get(), &s.solid)};
       }},
      {"DrawString_Brush",
       [](S& s) {
         return Answer{s.g->DrawString(L"Hi", -1, s.goodFont.get(), PointF(0, 0), nullptr, s.linear.get())};
       }},
      {"MeasureString_Font",
       [](S& s) {
         RectF box(1, 2, 3, 4);
         const Status status = s.g->MeasureString(L"Hi", -1, s.font.get(), RectF(), nullptr, &box);
         return Answer{status, s.broken && !box.Equals(RectF(1, 2, 3, 4))};
       }},
      {"MeasureString_Format",
       [](S& s) {
         RectF box(1, 2, 3, 4);
         const Status status = s.g->MeasureString(L"Hi", -1, s.goodFont.get(), RectF(), s.format.get(), &box);
         return Answer{status, s.broken && !box.Equals(RectF(1, 2, 3, 4))};
       }},
      {"SetTransform", [](S& s) { return Answer{s.g->SetTransform(s.matrix.get())}; }},
      {"MultiplyTransform", [](S& s) { return Answer{s.g->MultiplyTransform(s.matrix.get())}; }},
      {"GetTransform", [](S& s) { return Answer{s.g->GetTransform(s.matrix.get())}; }},
      {"Path_AddPath", [](S& s) { return Answer{s.goodPath.AddPath(s.path.get(), FALSE)}; }},
      {"Path_Transform", [](S& s) { return Answer{s.goodPath.Transform(s.matrix.get())}; }},
      {"Path_GetBounds",
       [](S& s) {
         RectF bounds(1, 2, 3, 4);
         const Status status = s.goodPath.GetBounds(&bounds, s.matrix.get());
         return Answer{status, s.broken && !bounds.Equals(RectF(1, 2, 3, 4))};
       }},
      {"Matrix_Multiply", [](S& s) { return Answer{s.goodMatrix.Multiply(s.matrix.get())}; }},
      {"Matrix_Equals",
       [](S& s) {
         const BOOL equal = s.goodMatrix.Equals(s.matrix.get());
         return Answer{s.goodMatrix.GetLastStatus(), s.broken && equal};
       }},
      {"New_GraphicsOnImage", [](S& s) { return Made(Graphics(s.image.get())); }},
      {"New_BitmapForGraphics", [](S& s) { return Made(Bitmap(4, 4, s.graphics.get())); }},
      {"New_PathGradientOfPath", [](S& s) { return Made(PathGradientBrush(s.path.get())); }},
      {"New_StringFormatCopy", [](S& s) { return Made(StringFormat(s.format.get())); }},
      // A clone of a broken object is broken: it refuses a call.
      {"Clone_Image",
       [](S& s) {
         const std::unique_ptr<Image> clone(s.image->Clone());
         return Answer{static_cast<Bitmap&>(*clone).SetResolution(72, 72)};
       }},
      {"Clone_Pen",
       [](S& s) {
         const std::unique_ptr<Pen> clone(s.pen->Clone());
         return Answer{clone->SetWidth(3)};
       }},
      {"Clone_LinearGradient",
       [](S& s) {
         const std::unique_ptr<Brush> clone(s.linear->Clone());
         return Answer{static_cast<LinearGradientBrush&>(*clone).SetWrapMode(WrapModeTileFlipY)};
       }},
      {"Clone_PathGradient",
       [](S& s) {
         const std::unique_ptr<Brush> clone(s.pathGradient->Clone());
         return Answer{static_cast<PathGradientBrush&>(*clone).SetCenterColor(Color::Red)};
       }},
      {"Clone_Path",
       [](S& s) {
         const std::unique_ptr<GraphicsPath> clone(s.path->Clone());
         return Answer{clone->StartFigure()};
       }},
      {"Clone_Matrix",
       [](S& s) {
         const std::unique_ptr<Matrix> clone(s.matrix->Clone());
         return Answer{clone->Reset()};
       }},
      {"Clone_Font",
       [](S& s) {
         const std::unique_ptr<Font> clone(s.font->Clone());
         WCHAR name[LF_FACESIZE];
         return Answer{clone->GetFamilyName(name)};
       }},
      {"Clone_StringFormat",
       [](S& s) {
         const std::unique_ptr<StringFormat> clone(s.format->Clone());
         return Answer{clone->SetTrimming(StringTrimmingNone)};
       }},
  };
}

class BrokenArgument : public ::testing::TestWithParam<Call<ArgumentScene>> {};

TEST_P(BrokenArgument, IsRefused) {
  const Call<ArgumentScene>& call = GetParam();
  ArgumentScene scene(true);
  const Answer answer = call.call(scene);
  EXPECT_EQ(answer.status, InvalidParameter);
  EXPECT_FALSE(answer.handedOut);
  EXPECT_EQ(MaxImageDifference(scene.target, *scene.before), 0) << "the target was drawn on";
  Matrix world;
  scene.g->GetTransform(&world);
  EXPECT_TRUE(world.IsIdentity()) << "the graphics' transform changed";
  EXPECT_EQ(scene.goodPath.GetPointCount(), 13) << "the path changed";
  EXPECT_EQ(Elements(scene.goodMatrix), (std::array<REAL, 6>{1, 0, 0, 1, 5, 6})) << "the matrix changed";

  ArgumentScene good(false);
  EXPECT_EQ(call.call(good).status, Ok) << "the same call with a good argument";
}

INSTANTIATE_TEST_SUITE_P(Calls, BrokenArgument, ::testing::ValuesIn(ArgumentCalls()), CallName());

TEST(BrokenObject, KeepsItsFailureAsTheLastStatus) {
  // Reading the last status of a good object resets it; a broken one stays broken.
  const Bitmap tooLarge(100000, 100000);
  EXPECT_EQ(tooLarge.GetLastStatus(), OutOfMemory);
  EXPECT_EQ(tooLarge.GetLastStatus(), OutOfMemory);
  const Graphics onNothing(static_cast<Image*>(nullptr));
  EXPECT_EQ(onNothing.GetLastStatus(), InvalidParameter);
  EXPECT_EQ(onNothing.GetLastStatus(), InvalidParameter);
}

}  // namespace
