/*
 * Reads and writes PNG files through libpng for IndexedImage and for RGB pixel lists. Each public
 * function keeps its FILE and libpng structs in small owner structs whose destructors close and
 * free them. It hands raw pointers to helpers that each call setjmp themselves, so an error's
 * longjmp only crosses plain frames and the owners still clean up. Reading goes Open, ReadHeader,
 * then ReadRows into row pointers aimed straight into the caller's buffer. Writing opens the file,
 * makes the write structs, then runs WriteIndexed.
 */
#include "tools/common/png_image.h"

#include <png.h>

#include <cstdio>

namespace tools {

namespace {

// libpng reports errors by longjmp to the caller's setjmp. Every function
// that calls setjmp below holds only plain values, so a jump never skips a
// destructor; the C++ objects live in the callers.

struct File {
  FILE* f = nullptr;
  ~File() {
    if (f != nullptr) std::fclose(f);
  }
};

struct ReadStruct {
  png_structp png = nullptr;
  png_infop info = nullptr;
  // info is handed over only when it was created, so a failure between the two create calls still
  // frees the read struct.
  ~ReadStruct() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
};

struct WriteStruct {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~WriteStruct() { png_destroy_write_struct(&png, info != nullptr ? &info : nullptr); }
};

// Opens `path` and checks the PNG signature; false with `error` set.
bool Open(const std::string& path, File& file, ReadStruct& rs, std::string& error) {
  file.f = std::fopen(path.c_str(), "rb");
  if (file.f == nullptr) {
    error = path + ": cannot open";
    return false;
  }
  uint8_t sig[8];
  // All 8 signature bytes are checked here; png_set_sig_bytes below tells libpng they are already
  // consumed.
  if (std::fread(sig, 1, 8, file.f) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
    error = path + ": not a PNG file";
    return false;
  }
  rs.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  // A null png leaves info null too, so one check covers both failed allocations.
  rs.info = rs.png != nullptr ? png_create_info_struct(rs.png) : nullptr;
  if (rs.info == nullptr) {
    error = path + ": out of memory";
    return false;
  }
  png_init_io(rs.png, file.f);
  png_set_sig_bytes(rs.png, 8);
  return true;
}

// Reads the header and sets up the transformations: indexed pixels as
// bytes, or (rgb) every PNG as 8-bit RGB. False on damaged data.
bool ReadHeader(png_structp png, png_infop info, bool rgb) {
  // setjmp has to sit in the frame that calls libpng. A jump back here returns false, and the
  // caller's owner structs free everything.
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  if (rgb) {
    // Palette and low-depth grey grow to 8 bits, 16-bit samples shrink to 8, grey is copied into
    // three channels and alpha is dropped, so every row is width × 3 bytes.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
  } else if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
             png_get_bit_depth(png, info) < 8) {
    // Depths 1, 2 and 4 are unpacked to one byte per pixel, so each byte is the pixel's palette
    // index.
    png_set_packing(png);
  }
  // The output format that the transformations give is only reflected in info after this call.
  png_read_update_info(png, info);
  return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

bool WriteIndexed(png_structp png, png_infop info, FILE* f, const IndexedImage& image,
                  png_colorp colours, int count) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours, count);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    // Each row is the next width bytes of image.pixels, starting at y × width.
    png_write_row(png, const_cast<png_bytep>(&image.pixels[static_cast<size_t>(y) * image.width]));
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool ReadIndexedPng(const std::string& path, IndexedImage& image, std::string& error) {
  File file;
  ReadStruct rs;
  if (!Open(path, file, rs, error)) return false;
  if (!ReadHeader(rs.png, rs.info, false)) {
    error = path + ": damaged PNG data";
    return false;
  }
  // ReadHeader sets up no expansion for non-palette images, so other colour types are refused here
  // before any row is read.
  if (png_get_color_type(rs.png, rs.info) != PNG_COLOR_TYPE_PALETTE) {
    error = path + ": not an indexed (palette) PNG";
    return false;
  }
  image.width = static_cast<int>(png_get_image_width(rs.png, rs.info));
  image.height = static_cast<int>(png_get_image_height(rs.png, rs.info));
  png_colorp colours = nullptr;
  int count = 0;
  // count starts at 0, so a file without a palette leaves image.palette empty.
  png_get_PLTE(rs.png, rs.info, &colours, &count);
  image.palette.clear();
  for (int i = 0; i < count; ++i) {
    image.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
  }
  // The row pointers aim into pixels, so libpng writes the indices in place; pixels must not be
  // resized before ReadRows.
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
  std::vector<png_bytep> rows(image.height);
  for (int y = 0; y < image.height; ++y)
    rows[y] = &image.pixels[static_cast<size_t>(y) * image.width];
  if (!ReadRows(rs.png, rows.data())) {
    error = path + ": damaged PNG data";
    return false;
  }
  return true;
}

bool WriteIndexedPng(const std::string& path, const IndexedImage& image, std::string& error) {
  File file;
  file.f = std::fopen(path.c_str(), "wb");
  if (file.f == nullptr) {
    error = path + ": cannot create";
    return false;
  }
  WriteStruct ws;
  ws.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  ws.info = ws.png != nullptr ? png_create_info_struct(ws.png) : nullptr;
  if (ws.info == nullptr) {
    error = path + ": out of memory";
    return false;
  }
  // A PNG palette needs at least one entry, so an empty palette becomes one entry,
  // value-initialised to black.
  std::vector<png_color> colours(image.palette.empty() ? 1 : image.palette.size());
  for (size_t i = 0; i < image.palette.size(); ++i) {
    colours[i] = {image.palette[i][0], image.palette[i][1], image.palette[i][2]};
  }
  if (!WriteIndexed(ws.png, ws.info, file.f, image, colours.data(),
                    static_cast<int>(colours.size()))) {
    error = path + ": cannot write";
    return false;
  }
  return true;
}

bool ReadRgbPng(const std::string& path, int& width, int& height, std::vector<uint32_t>& rgb,
                std::string& error) {
  File file;
  ReadStruct rs;
  if (!Open(path, file, rs, error)) return false;
  if (!ReadHeader(rs.png, rs.info, true)) {
    error = path + ": damaged PNG data";
    return false;
  }
  width = static_cast<int>(png_get_image_width(rs.png, rs.info));
  height = static_cast<int>(png_get_image_height(rs.png, rs.info));
  // 3 bytes a pixel, the layout that ReadHeader's rgb transformations produce.
  std::vector<uint8_t> data(static_cast<size_t>(width) * height * 3);
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y) rows[y] = &data[static_cast<size_t>(y) * width * 3];
  if (!ReadRows(rs.png, rows.data())) {
    error = path + ": damaged PNG data";
    return false;
  }
  rgb.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < rgb.size(); ++i) {
    // Packs the three bytes as 0x00RRGGBB: bytes 0x12, 0x34, 0x56 give 0x00123456.
    rgb[i] = (uint32_t{data[3 * i]} << 16) | (uint32_t{data[3 * i + 1]} << 8) | data[3 * i + 2];
  }
  return true;
}

}  // namespace tools
