#include "tools/common/png_image.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace tools {

namespace {

struct File {
  FILE* f = nullptr;
  ~File() {
    if (f != nullptr) std::fclose(f);
  }
};

struct ReadStruct {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~ReadStruct() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
};

// Opens `path` and reads the PNG header; false with `error` set on failure.
bool Open(const std::string& path, File& file, ReadStruct& rs, std::string& error) {
  file.f = std::fopen(path.c_str(), "rb");
  if (file.f == nullptr) {
    error = path + ": cannot open";
    return false;
  }
  uint8_t sig[8];
  if (std::fread(sig, 1, 8, file.f) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
    error = path + ": not a PNG file";
    return false;
  }
  rs.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  rs.info = rs.png != nullptr ? png_create_info_struct(rs.png) : nullptr;
  if (rs.info == nullptr) {
    error = path + ": out of memory";
    return false;
  }
  png_init_io(rs.png, file.f);
  png_set_sig_bytes(rs.png, 8);
  return true;
}

}  // namespace

bool ReadIndexedPng(const std::string& path, IndexedImage& image, std::string& error) {
  File file;
  ReadStruct rs;
  if (!Open(path, file, rs, error)) return false;
  if (setjmp(png_jmpbuf(rs.png))) {
    error = path + ": damaged PNG data";
    return false;
  }
  png_read_info(rs.png, rs.info);
  if (png_get_color_type(rs.png, rs.info) != PNG_COLOR_TYPE_PALETTE) {
    error = path + ": not an indexed (palette) PNG";
    return false;
  }
  if (png_get_bit_depth(rs.png, rs.info) < 8) png_set_packing(rs.png);
  png_read_update_info(rs.png, rs.info);
  image.width = static_cast<int>(png_get_image_width(rs.png, rs.info));
  image.height = static_cast<int>(png_get_image_height(rs.png, rs.info));
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(rs.png, rs.info, &colours, &count);
  image.palette.clear();
  for (int i = 0; i < count; ++i)
    image.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
  std::vector<png_bytep> rows(image.height);
  for (int y = 0; y < image.height; ++y)
    rows[y] = &image.pixels[static_cast<size_t>(y) * image.width];
  png_read_image(rs.png, rows.data());
  png_read_end(rs.png, nullptr);
  return true;
}

bool WriteIndexedPng(const std::string& path, const IndexedImage& image, std::string& error) {
  File file;
  file.f = std::fopen(path.c_str(), "wb");
  if (file.f == nullptr) {
    error = path + ": cannot create";
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  std::unique_ptr<png_structp, void (*)(png_structp*)> guard(
      &png, [](png_structp* p) { png_destroy_write_struct(p, nullptr); });
  if (info == nullptr) {
    error = path + ": out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_info_struct(png, &info);
    error = path + ": cannot write";
    return false;
  }
  png_init_io(png, file.f);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> colours(image.palette.size() > 0 ? image.palette.size() : 1);
  for (size_t i = 0; i < image.palette.size(); ++i) {
    colours[i] = {image.palette[i][0], image.palette[i][1], image.palette[i][2]};
  }
  png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, const_cast<png_bytep>(&image.pixels[static_cast<size_t>(y) * image.width]));
  }
  png_write_end(png, nullptr);
  png_destroy_info_struct(png, &info);
  return true;
}

bool ReadRgbPng(const std::string& path, int& width, int& height, std::vector<uint32_t>& rgb,
                std::string& error) {
  File file;
  ReadStruct rs;
  if (!Open(path, file, rs, error)) return false;
  if (setjmp(png_jmpbuf(rs.png))) {
    error = path + ": damaged PNG data";
    return false;
  }
  png_read_info(rs.png, rs.info);
  png_set_expand(rs.png);
  png_set_strip_16(rs.png);
  png_set_gray_to_rgb(rs.png);
  png_set_strip_alpha(rs.png);
  png_read_update_info(rs.png, rs.info);
  width = static_cast<int>(png_get_image_width(rs.png, rs.info));
  height = static_cast<int>(png_get_image_height(rs.png, rs.info));
  std::vector<uint8_t> data(static_cast<size_t>(width) * height * 3);
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y) rows[y] = &data[static_cast<size_t>(y) * width * 3];
  png_read_image(rs.png, rows.data());
  rgb.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < rgb.size(); ++i) {
    rgb[i] = (uint32_t{data[3 * i]} << 16) | (uint32_t{data[3 * i + 1]} << 8) | data[3 * i + 2];
  }
  return true;
}

}  // namespace tools
