// The IFF writer against an independent reading of its files: the same chunk
// search and ByteRun1 decoding that the game's picture reader does.
#include "tools/iffwrite/iff_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "tests/support/scratch_directory.h"

namespace {

using tools::IndexedImage;
using tools::PictureRole;

// Builds a w x h image whose pixel values all lie below `colours` and whose palette holds
// `paletteSize` entries; the fixed seed makes every call with the same arguments give the same
// image, so a failing case fails the same way each run.
IndexedImage MakeImage(int w, int h, int colours, int paletteSize) {
  IndexedImage image;
  image.width = w;
  image.height = h;
  image.pixels.resize(static_cast<size_t>(w) * h);
  uint32_t seed = 12345;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The multiply and add wrap modulo 2^32 on the unsigned seed; only the upper bits are used,
      // through seed >> 16.
      seed = seed * 1103515245 + 12345;
      // Stretches of noise, of runs and of slow gradients, so that literal
      // codes, repeat codes and codes that would cross the row end all occur.
      int v;
      // x / 40 cuts each row into 40-pixel stretches, and adding y shifts the kind by one per row:
      // in row 0, pixels 0..39 are noise, 40..79 one flat value and 80..119 a gradient.
      if ((x / 40 + y) % 3 == 0) {
        v = static_cast<int>((seed >> 16) % colours);
      } else if ((x / 40 + y) % 3 == 1) {
        // One value for the whole stretch, so the encoder meets long runs and has to emit repeat
        // codes.
        v = (y * 7) % colours;
      } else {
        // Each value lasts two pixels, giving many short runs of two between changes.
        v = (x / 2 + y) % colours;
      }
      image.at(x, y) = static_cast<uint8_t>(v);
    }
  }
  // Components wrap at 8 bits (for i = 7, i * 37 is 259, stored as 3); the tests only compare them
  // byte for byte, so any values serve.
  for (int i = 0; i < paletteSize; ++i)
    image.palette.push_back(
        {static_cast<uint8_t>(i * 2), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 37)});
  return image;
}

// What the game's reader does with a file: slide a 4-byte window to find the
// chunk, skip the length, take the colour triples or decode rows at a fixed
// width. Returns nothing when the data runs out.
struct Reader {
  // Held by reference, so the vector must outlive the reader. pos is shared by all three methods:
  // ColourMap leaves it after the colours, and Body then searches onward from there.
  const std::vector<uint8_t>& data;
  size_t pos = 0;

  // The window starts zeroed and shifts in one byte per step, so the id matches wherever its four
  // bytes appear, inside chunk data too. On a match pos skips the four-byte length that follows,
  // and false comes back if that length runs off the end: for "CMAP" at bytes 12..15, pos ends at
  // 20.
  bool Seek(const char* id) {
    uint8_t window[4] = {0, 0, 0, 0};
    while (pos < data.size()) {
      std::memmove(window, window + 1, 3);
      window[3] = data[pos++];
      if (std::memcmp(window, id, 4) == 0) {
        pos += 4;
        return pos <= data.size();
      }
    }
    return false;
  }

  std::optional<std::vector<std::array<uint8_t, 3>>> ColourMap(int count) {
    // Fails when fewer than 3 * count bytes follow the length, e.g. 96 bytes for 32 colours.
    if (!Seek("CMAP") || pos + 3 * count > data.size()) return std::nullopt;
    std::vector<std::array<uint8_t, 3>> colours(count);
    for (auto& c : colours) {
      c = {data[pos], data[pos + 1], data[pos + 2]};
      pos += 3;
    }
    return colours;
  }

  // Decodes height rows of exactly width bytes each; a code that writes past a row's end has its
  // surplus dropped rather than carried into the next row.
  std::optional<std::vector<uint8_t>> Body(int width, int height) {
    if (!Seek("BODY")) return std::nullopt;
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
      std::vector<uint8_t> row;
      while (static_cast<int>(row.size()) < width) {
        if (pos >= data.size()) return std::nullopt;
        // Read as signed: 0..127 copies the next n + 1 bytes, -1..-127 repeats the next byte 1 - n
        // times (-2 gives 3 copies), and -128 is skipped.
        const int n = static_cast<int8_t>(data[pos++]);
        if (n >= 0) {
          if (pos + n + 1 > data.size()) return std::nullopt;
          row.insert(row.end(), data.begin() + pos, data.begin() + pos + n + 1);
          pos += n + 1;
        } else if (n != -128) {
          if (pos >= data.size()) return std::nullopt;
          row.insert(row.end(), 1 - n, data[pos++]);
        }
      }
      // Drops bytes a code wrote beyond the row, so an encoder whose codes crossed the row end
      // would lose pixels and fail the comparison.
      row.resize(width);
      pixels.insert(pixels.end(), row.begin(), row.end());
    }
    return pixels;
  }
};

// Each image goes to PNG and is read back before encoding, so the encoder sees what the PNG reader
// produces; cmap 0 marks the panel images, whose colours are not checked.
TEST(IffWriter, RoundTripThroughPngGivesSamePixelsAndColours) {
  struct Case {
    const char* name;
    PictureRole role;
    int width, height, colours, cmap;
  };
  const Case cases[] = {
      {"back picture", PictureRole::kBackPicture, 320, 200, 100, 100},
      {"panel picture", PictureRole::kPanelPicture, 320, 32, 32, 32},
      {"panel image 82 x 11", PictureRole::kPanelImage, 82, 11, 32, 0},
      {"panel image 84 x 10", PictureRole::kPanelImage, 84, 10, 32, 0},
      {"sprite palette", PictureRole::kSpritePalette, 64, 4, 64, 64},
      {"sprite palette of odd width", PictureRole::kSpritePalette, 7, 3, 64, 64},
  };
  const qbt::test::ScratchDirectory dir;
  const std::string png = dir / "iff_round_trip.png";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IndexedImage source = MakeImage(c.width, c.height, c.colours, c.colours);
    std::string error;
    ASSERT_TRUE(tools::WriteIndexedPng(png, source, error)) << error;
    IndexedImage image;
    ASSERT_TRUE(tools::ReadIndexedPng(png, image, error)) << error;
    std::vector<uint8_t> file;
    ASSERT_TRUE(tools::EncodeIffPicture(image, c.role, file, error)) << error;

    Reader reader{file};
    // The first cmap colours must equal the source palette entry for entry.
    if (c.cmap > 0) {
      auto colours = reader.ColourMap(c.cmap);
      ASSERT_TRUE(colours.has_value());
      for (int i = 0; i < c.cmap; ++i) EXPECT_EQ((*colours)[i], source.palette[i]) << i;
    }
    // Rows are stored at an even length; the pad pixel of an odd row is dropped.
    const int stored = c.width + (c.width & 1);
    auto unpad = [&](const std::vector<uint8_t>& rows) {
      std::vector<uint8_t> out;
      for (int y = 0; y < c.height; ++y)
        out.insert(out.end(), rows.begin() + y * stored, rows.begin() + y * stored + c.width);
      return out;
    };
    // When a colour map was read, this search continues from just after it.
    auto pixels = reader.Body(stored, c.height);
    ASSERT_TRUE(pixels.has_value());
    EXPECT_EQ(unpad(*pixels), source.pixels);
    // The panel images are read with no colour map: "BODY" is found from the
    // start of the file.
    Reader fromStart{file};
    auto again = fromStart.Body(stored, c.height);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(unpad(*again), source.pixels);
  }
}

TEST(IffWriter, RowCodesNeverCrossTheRowEnd) {
  // A row that ends inside a stretch of equal bytes which the next row continues.
  const uint8_t row[6] = {1, 2, 3, 7, 7, 7};
  std::vector<uint8_t> codes = tools::EncodeByteRun1Row(row, 6);
  // 2 is a literal of three bytes (1, 2, 3); -2 repeats 7 three times, ending exactly on the sixth
  // byte.
  const std::vector<uint8_t> expected = {2, 1, 2, 3, static_cast<uint8_t>(-2), 7};
  EXPECT_EQ(codes, expected);
  std::vector<uint8_t> literal(300);
  // Values run 0..255 then 0..43, so no two neighbours are equal and only literal codes fit: 128 +
  // 128 + 44 data bytes plus three control bytes is 303, and 127 is the control for 128 bytes.
  for (size_t i = 0; i < literal.size(); ++i) literal[i] = static_cast<uint8_t>(i);
  codes = tools::EncodeByteRun1Row(literal.data(), 300);
  EXPECT_EQ(codes.size(), 303u);  // literal codes of 128, 128 and 44 bytes
  EXPECT_EQ(codes[0], 127);
}

TEST(IffWriter, RefusesSourcesTheReaderWouldMisread) {
  struct Case {
    const char* name;
    PictureRole role;
    IndexedImage image;
    const char* message;  // empty: accepted
  };
  // Takes the image by value and returns the changed copy, so every case starts from an unchanged
  // MakeImage.
  auto with = [](IndexedImage image, int x, int y, int v) {
    image.at(x, y) = static_cast<uint8_t>(v);
    return image;
  };
  // Entries 10 and 11 are written as the bytes B O D Y 0 0, so the reader's Seek would stop inside
  // the colour map instead of at the real body chunk.
  IndexedImage bodyInColours = MakeImage(320, 200, 100, 100);
  bodyInColours.palette[10] = {'B', 'O', 'D'};
  bodyInColours.palette[11] = {'Y', 0, 0};
  IndexedImage bodyInPanelColours = MakeImage(320, 32, 32, 32);
  bodyInPanelColours.palette[31] = {0, 'B', 'O'};
  // The panel picture writes only 32 colours, so after entry 31 only B O reaches the file and the
  // word is never completed.
  bodyInPanelColours.palette.push_back({'D', 'Y', 0});  // beyond the 32 written: harmless
  IndexedImage bodyEndsPanelColours = MakeImage(320, 32, 32, 32);
  // Entries 30 and 31 end in B O D Y, the last four colour bytes written, so the search finds the
  // word at the colour map's end.
  bodyEndsPanelColours.palette[30] = {0, 0, 'B'};
  bodyEndsPanelColours.palette[31] = {'O', 'D', 'Y'};
  // Values step by 7 modulo 64, so no neighbours match and every row is literal: 640 pixels take
  // five codes of 128 bytes, 645 bytes a row, and 103 rows make 66,435, above the 65,535 in the
  // expected message.
  IndexedImage noise = MakeImage(640, 103, 64, 64);  // 103 rows of 640: 66,435 bytes of rows
  for (size_t i = 0; i < noise.pixels.size(); ++i)
    noise.pixels[i] = static_cast<uint8_t>((i * 7) % 64);
  // C M A P in entries 4 and 5 lies after the real CMAP id, which the reader has already passed,
  // so the file is accepted.
  IndexedImage cmapInColours = MakeImage(320, 32, 32, 32);
  cmapInColours.palette[4] = {0, 0, 'C'};
  cmapInColours.palette[5] = {'M', 'A', 'P'};

  // The two size cases are one row short (320 x 199) and one column too wide (84 x 11) of the
  // sizes named in their messages.
  const Case cases[] = {
      {"back picture colour 99", PictureRole::kBackPicture,
       with(MakeImage(320, 200, 99, 100), 5, 5, 99), ""},
      {"back picture colour 100", PictureRole::kBackPicture,
       with(MakeImage(320, 200, 99, 100), 319, 199, 100), "colour 100"},
      {"panel picture colour 32", PictureRole::kPanelPicture,
       with(MakeImage(320, 32, 31, 32), 0, 0, 32), "colour 32"},
      {"panel image colour 31", PictureRole::kPanelImage,
       with(MakeImage(82, 11, 31, 32), 81, 10, 31), ""},
      {"panel image colour 200", PictureRole::kPanelImage,
       with(MakeImage(84, 10, 31, 32), 3, 9, 200), "colour 200"},
      {"sprite palette colour 64", PictureRole::kSpritePalette,
       with(MakeImage(16, 4, 63, 64), 1, 1, 64), "colour 64"},
      {"\"BODY\" in the back colours", PictureRole::kBackPicture, bodyInColours, "\"BODY\""},
      {"\"BODY\" across the panel colours", PictureRole::kPanelPicture, bodyInPanelColours, ""},
      {"\"BODY\" ending the panel colours", PictureRole::kPanelPicture, bodyEndsPanelColours,
       "\"BODY\""},
      {"\"CMAP\" in the colours comes after the chunk", PictureRole::kPanelPicture, cmapInColours,
       ""},
      {"oversized file", PictureRole::kSpritePalette, noise, "65535"},
      {"back picture of the wrong size", PictureRole::kBackPicture, MakeImage(320, 199, 99, 100),
       "320 x 200"},
      {"panel image of the wrong size", PictureRole::kPanelImage, MakeImage(84, 11, 31, 32),
       "82 x 11 or 84 x 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> file;
    std::string error;
    const bool ok = tools::EncodeIffPicture(c.image, c.role, file, error);
    if (std::string(c.message).empty()) {
      EXPECT_TRUE(ok) << error;
      // An accepted file must also fit within kMaxPictureFileBytes.
      EXPECT_LE(file.size(), tools::kMaxPictureFileBytes);
    } else {
      EXPECT_FALSE(ok);
      EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
  }
}

}  // namespace
