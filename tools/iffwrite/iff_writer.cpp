/*
 * Builds an IFF FORM PBM picture from an indexed image, for one of four picture roles. RulesFor
 * gives each role its RoleRules: a colour limit, a colour map size and a name for messages.
 * EncodeIffPicture checks the image's size and pixel values against them. It then writes BMHD, a
 * CMAP when the role has one, and a BODY of rows packed by EncodeByteRun1Row. Last, it patches the
 * chunk lengths and checks that a first-occurrence chunk lookup finds the real chunks and that the
 * file fits the size limit.
 */
#include "tools/iffwrite/iff_writer.h"

#include <algorithm>
#include <cstring>

namespace tools {

namespace {

void PutId(std::vector<uint8_t>& out, const char* id) {
  // Exactly four bytes are copied, so every id must have four characters; "PBM " is filled out
  // with a space.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id[i]));
}

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutBe16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void PutBe32At(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  // Overwrites four bytes at `at`, big-endian, for lengths known only once their chunk is written.
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// Offset of the first occurrence of `id` in `data`, or data.size().
size_t Find(const std::vector<uint8_t>& data, const char* id) {
  // The four bytes are sought anywhere in the data, not only where chunks begin.
  auto it = std::search(data.begin(), data.end(), id, id + 4);
  return static_cast<size_t>(it - data.begin());
}

}  // namespace

RoleRules RulesFor(PictureRole role) {
  switch (role) {
    case PictureRole::kBackPicture:
      return {100, 100, "back picture"};
    case PictureRole::kPanelPicture:
      return {32, 32, "panel picture"};
    case PictureRole::kPanelImage:
      return {32, 0, "panel image"};
    case PictureRole::kSpritePalette:
      return {64, 64, "sprite palette picture"};
  }
  return {0, 0, ""};
}

bool ParsePictureRole(const std::string& word, PictureRole& role) {
  if (word == "back") {
    role = PictureRole::kBackPicture;
  } else if (word == "panel") {
    role = PictureRole::kPanelPicture;
  } else if (word == "panel-image") {
    role = PictureRole::kPanelImage;
  } else if (word == "sprite-palette") {
    role = PictureRole::kSpritePalette;
  } else {
    return false;
  }
  return true;
}

std::vector<uint8_t> EncodeByteRun1Row(const uint8_t* row, int width) {
  std::vector<uint8_t> out;
  int i = 0;
  while (i < width) {
    int run = 1;
    while (i + run < width && run < 128 && row[i + run] == row[i]) ++run;
    if (run >= 3) {
      // Five 7s give 1 - 5 = -4, stored as 0xFC, then 7.
      out.push_back(static_cast<uint8_t>(1 - run));  // -(run - 1) as a signed byte
      out.push_back(row[i]);
      i += run;
      continue;
    }
    // A literal stretch up to the next run of three or 128 bytes.
    int start = i;
    int n = 0;
    while (i < width && n < 128) {
      // A literal stops before three equal bytes so they can become a run; two equal bytes stay
      // literal. The row 1, 2, 5, 5, 5 gives 1, 1, 2 (two literals), then 0xFE, 5.
      if (i + 2 < width && row[i] == row[i + 1] && row[i] == row[i + 2]) break;
      ++i;
      ++n;
    }
    // A count byte of n - 1 means n literal bytes follow, 1 to 128.
    out.push_back(static_cast<uint8_t>(n - 1));
    out.insert(out.end(), row + start, row + start + n);
  }
  return out;
}

bool EncodeIffPicture(const IndexedImage& image, PictureRole role, std::vector<uint8_t>& file,
                      std::string& error) {
  const RoleRules rules = RulesFor(role);
  const int w = image.width;
  const int h = image.height;
  bool sizeOk = true;
  std::string wanted;
  switch (role) {
    case PictureRole::kBackPicture:
      sizeOk = w == 320 && h == 200;
      wanted = "320 x 200";
      break;
    case PictureRole::kPanelPicture:
      sizeOk = w == 320 && h == 32;
      wanted = "320 x 32";
      break;
    case PictureRole::kPanelImage:
      sizeOk = (w == 82 && h == 11) || (w == 84 && h == 10);
      wanted = "82 x 11 or 84 x 10";
      break;
    case PictureRole::kSpritePalette:
      sizeOk = w > 0 && h > 0 && w <= 640;
      wanted = "at most 640 wide";
      break;
  }
  if (!sizeOk) {
    error = std::string("a ") + rules.purpose + " must be " + wanted + " pixels, this one is " +
            std::to_string(w) + " x " + std::to_string(h);
    return false;
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Every index must be below the role's colour limit; the first pixel that is not is reported
      // with its place.
      if (image.at(x, y) >= rules.colours) {
        error = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") has colour " +
                std::to_string(image.at(x, y)) + ", a " + rules.purpose + " takes only 0.." +
                std::to_string(rules.colours - 1);
        return false;
      }
    }
  }

  file.clear();
  PutId(file, "FORM");
  PutBe32(file, 0);  // patched below
  PutId(file, "PBM ");
  PutId(file, "BMHD");
  PutBe32(file, 20);
  PutBe16(file, static_cast<uint16_t>(w));
  PutBe16(file, static_cast<uint16_t>(h));
  PutBe16(file, 0);   // x
  PutBe16(file, 0);   // y
  file.push_back(8);  // planes
  file.push_back(0);  // no masking
  file.push_back(1);  // ByteRun1
  file.push_back(0);  // pad
  PutBe16(file, 0);   // transparent colour
  file.push_back(1);  // aspect x
  file.push_back(1);  // aspect y
  PutBe16(file, 320);
  PutBe16(file, 200);

  size_t cmapAt = 0;
  // A CMAP is written only for roles with a colour map size above zero. Entries past the end of
  // the image's palette are written black.
  if (rules.cmapColours > 0) {
    cmapAt = file.size();
    PutId(file, "CMAP");
    PutBe32(file, static_cast<uint32_t>(rules.cmapColours * 3));
    for (int i = 0; i < rules.cmapColours; ++i) {
      std::array<uint8_t, 3> rgb{0, 0, 0};
      if (static_cast<size_t>(i) < image.palette.size()) rgb = image.palette[i];
      file.insert(file.end(), rgb.begin(), rgb.end());
    }
    // IFF chunks start at even offsets, so an odd data length gets a pad byte; three bytes a
    // colour is odd when the count is odd.
    if (file.size() % 2 != 0) file.push_back(0);
  }

  const size_t bodyAt = file.size();
  PutId(file, "BODY");
  PutBe32(file, 0);
  // Rows of a chunky picture are stored with an even length; an odd row gets
  // its last pixel once more. (Only the never-drawn sprite palette picture
  // may be odd: the pictures the game draws are all even.)
  const int stored = w + (w & 1);
  std::vector<uint8_t> padded(stored);
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = &image.pixels[static_cast<size_t>(y) * w];
    std::copy(src, src + w, padded.begin());
    // With an even width this writes the last pixel over itself; with width 5, the sixth stored
    // byte copies the fifth.
    padded[stored - 1] = src[w - 1];
    std::vector<uint8_t> row = EncodeByteRun1Row(padded.data(), stored);
    file.insert(file.end(), row.begin(), row.end());
  }
  // BODY's length leaves out its own 8-byte header and the pad byte that may follow.
  PutBe32At(file, bodyAt + 4, static_cast<uint32_t>(file.size() - bodyAt - 8));
  if (file.size() % 2 != 0) file.push_back(0);
  // The FORM length counts everything after its own 8 bytes, the pad included.
  PutBe32At(file, 4, static_cast<uint32_t>(file.size() - 8));

  // The reader finds chunks by their first occurrence, so nothing ahead of the
  // real chunks may spell their names (a colour map can, by chance).
  if (rules.cmapColours > 0 && Find(file, "CMAP") != cmapAt) {
    error = "the bytes \"CMAP\" occur ahead of the colour map; the reader would take them for it";
    return false;
  }
  if (Find(file, "BODY") != bodyAt) {
    error =
        "the bytes \"BODY\" occur ahead of the pixel rows (in the colour map); the reader "
        "would take them for the rows";
    return false;
  }
  // Checked on the finished file, padding included.
  if (file.size() > kMaxPictureFileBytes) {
    error = "the file would be " + std::to_string(file.size()) +
            " bytes; the reader takes at most 65535";
    return false;
  }
  return true;
}

}  // namespace tools
