#pragma once
// An image source for tests: two solid 8 x 8 images, the first for values
// below a threshold, the second from it on. It records the values asked for.

#include <memory>
#include <vector>

#include "toolkit/Fills.h"

class SolidImages : public GaugeV3::GImageSource {
 public:
  SolidImages(Gdiplus::ARGB below, Gdiplus::ARGB from, double threshold, bool turns)
      : threshold(threshold), turns(turns) {
    const Gdiplus::ARGB colors[2] = {below, from};
    for (int i = 0; i < 2; ++i) {
      images[i].Create(8, 8);
      const std::unique_ptr<Gdiplus::Graphics> g(images[i].GetGraphics(Gdiplus::SmoothingModeDefault));
      g->Clear(Gdiplus::Color(colors[i]));
    }
  }
  const GaugeV3::GSurface* ImageAt(double value) override {
    values.push_back(value);
    return &images[value < threshold ? 0 : 1];
  }
  int ImageCount() override { return count; }
  bool TurnsWithPosition() override { return turns; }

  GaugeV3::GSurface images[2];
  std::vector<double> values;
  double threshold;
  bool turns;
  int count = 2;
};
