// Writes the PNG seeds of the image decoding fuzz target into a folder:
// small PNGs whose headers declare sizes past the decoded-size cap, at it,
// and past what the PNG reader takes, and a whole picture exactly at the cap.

#include <QImage>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/CraftedPng.h"

namespace {

bool Write(const std::string& folder, const char* name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(folder + "/" + name, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return !bytes.empty() && file.good();
}

QImage Filled(int width, int height, QImage::Format format) {
  QImage picture(width, height, format);
  picture.fill(QColor(232, 53, 53, 200));
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
    return 2;
  }
  using orvane::test::EncodeImage;
  using orvane::test::WithChunkClaiming;
  using orvane::test::WithDeclaredSize;
  const std::string folder = argv[1];
  const std::vector<std::uint8_t> rgba = EncodeImage(Filled(1, 1, QImage::Format_ARGB32), "png");
  const std::vector<std::uint8_t> rgba16 = EncodeImage(Filled(1, 1, QImage::Format_RGBA64), "png");
  const std::vector<std::uint8_t> grey = EncodeImage(Filled(1, 1, QImage::Format_Grayscale8), "png");

  QImage wholeAtCap(4096, 4096, QImage::Format_Mono);
  wholeAtCap.setColorTable({0xFF000000u, 0xFFFFFFFFu});
  wholeAtCap.fill(0);
  wholeAtCap.setPixel(4095, 4095, 1);

  bool written = true;
  written &= Write(folder, "declares-1000000x1000000-rgba.png", WithDeclaredSize(rgba, 1000000, 1000000));
  written &= Write(folder, "declares-4097x4096-rgba.png", WithDeclaredSize(rgba, 4097, 4096));
  written &= Write(folder, "declares-65535x65535-rgba16.png", WithDeclaredSize(rgba16, 65535, 65535));
  written &= Write(folder, "declares-4096x4096-rgba16.png", WithDeclaredSize(rgba16, 4096, 4096));
  written &= Write(folder, "declares-16384x16384-rgba.png", WithDeclaredSize(rgba, 16384, 16384));
  written &= Write(folder, "declares-2000000x1-grey.png", WithDeclaredSize(grey, 2000000, 1));
  written &= Write(folder, "whole-4096x4096-1bit.png", EncodeImage(wholeAtCap, "png"));
  written &= Write(folder, "chunk-claiming-2gib.png", WithChunkClaiming(rgba, "sPLT", 0x7FFFFFF0u));
  if (!written) std::fprintf(stderr, "could not write every seed into %s\n", folder.c_str());
  return written ? 0 : 1;
}
