// Orvane: shows the drawing layer's test picture in a window until the gauge
// takes its place.

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <memory>

#include "app/TestPicture.h"
#include "platform/graphics/DeviceContext.h"

namespace {

class PictureWindow : public QWidget {
 public:
  explicit PictureWindow(std::unique_ptr<Gdiplus::Bitmap> picture) : picture(std::move(picture)) {
    setWindowTitle(QStringLiteral("Orvane"));
    setFixedSize(static_cast<int>(this->picture->GetWidth()), static_cast<int>(this->picture->GetHeight()));
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    HDC__ dc = Gdiplus::PainterDeviceContext(painter);
    Gdiplus::Graphics graphics(&dc);
    graphics.DrawImage(picture.get(), 0.0f, 0.0f,
                       static_cast<Gdiplus::REAL>(picture->GetWidth()),
                       static_cast<Gdiplus::REAL>(picture->GetHeight()));
  }

 private:
  std::unique_ptr<Gdiplus::Bitmap> picture;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartupInput input;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return 1;
  int result = 1;
  {
    std::unique_ptr<Gdiplus::Bitmap> picture(DrawTestPicture(282, 244));
    if (picture) {
      PictureWindow window(std::move(picture));
      window.show();
      result = QApplication::exec();
    }
  }
  Gdiplus::GdiplusShutdown(token);
  return result;
}
