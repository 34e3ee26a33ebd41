#include "platform/host/png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace pc {

namespace {

// libpng reports a failure through this callback, which must not return:
// it keeps the message and jumps back to WritePng's setjmp.
struct PngFailure {
  std::jmp_buf jump;
  char message[256] = {};
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  std::snprintf(failure->message, sizeof failure->message, "%s", message);
  std::longjmp(failure->jump, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void WriteToOutput(png_structp png, png_bytep data, size_t size) {
  auto* out = static_cast<OutputFile*>(png_get_io_ptr(png));
  if (!out->Write(data, size)) png_error(png, out->write_error());
}

// The output flushes when it is put in place.
void FlushNothing(png_structp) {}

}  // namespace

void WritePng(OutputFile& out, int width, int height, const uint32_t* rgb) {
  // Everything with a destructor exists before setjmp, so the jump back skips
  // none of them.
  PngFailure failure;
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, &OnPngError, &OnPngWarning);
  if (png == nullptr) out.Fail("cannot start the PNG writer");
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(failure.jump) != 0) {
    png_destroy_write_struct(&png, &info);
    out.Fail(failure.message[0] != 0 ? failure.message : "cannot write");
  }
  png_set_write_fn(png, &out, &WriteToOutput, &FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const uint32_t* src = rgb + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      row[x * 3 + 0] = static_cast<png_byte>(src[x] >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(src[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

}  // namespace pc
