// picshow end to end: the real program, headless, with captures and dumps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "tests/picshow/pcx_writer.h"
#include "tests/support/program_runner.h"
#include "tools/common/png_image.h"

namespace qbt::test {
namespace {

const std::string kPicshow = std::string(QBT_GAME_DIR) + "/picshow";

// An 8-bit colour component as the display shows it: the DAC keeps 6 bits.
uint32_t Shown(const std::array<uint8_t, 3>& c) {
  auto six = [](uint8_t v) {
    const uint32_t d = v >> 2;
    return (d << 2) | (d >> 4);
  };
  return (six(c[0]) << 16) | (six(c[1]) << 8) | six(c[2]);
}

struct Result {
  ProgramRun run;
  int width = 0, height = 0;
  std::vector<uint32_t> screen;  // the capture, 0x00RRGGBB
  double seconds = 0;            // virtual time the program ran
};

// Runs picshow on `pcx` (written as PIC.PCX) and captures the screen while
// the picture is shown.
Result Show(const std::string& pcx, std::vector<std::string> args = {"PIC", "2000"},
            std::map<std::string, std::string> env = {}, const std::string& input = "") {
  ScratchDirectory dir;
  if (!pcx.empty()) WriteFile(dir / "PIC.PCX", pcx);
  WriteFile(dir / "script.txt", "40 capture shot.png\n");
  env.emplace("QBT_STATE", dir / "machine.vpc");
  env.emplace("QBT_SCRIPT", dir / "script.txt");
  env.emplace("QBT_DUMP", dir / "dump.json");
  Result r;
  r.run = RunGameProgram(kPicshow, args, dir.path(), env, input);
  std::string error;
  tools::ReadRgbPng(dir / "shot.png", r.width, r.height, r.screen, error);
  std::smatch m;
  const std::string dump = ReadFile(dir / "dump.json");
  if (std::regex_search(dump, m, std::regex("\"virtualTicks\"\\s*:\\s*([0-9]+)"))) {
    r.seconds = std::stod(m[1]) / 1193182.0;
  }
  return r;
}

PcxPicture Picture(int width, int height) {
  PcxPicture p;
  p.width = width;
  p.height = height;
  p.pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      p.pixels[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>((x / 8 + y * 3) & 0xFF);
  }
  p.palette256.resize(256);
  for (int i = 0; i < 256; ++i) {
    p.palette256[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                       static_cast<uint8_t>((i * 7) & 0xFF)};
  }
  return p;
}

TEST(Picshow, FillsTheScreenAndClipsWhatIsLarger) {
  struct Case {
    const char* name;
    int width, height;
  };
  const Case cases[] = {
      {"320x200 exactly", 320, 200}, {"321 wide", 321, 200}, {"201 tall", 320, 201}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PcxPicture p = Picture(c.width, c.height);
    const Result r = Show(EncodePcx(p));
    EXPECT_EQ(r.run.exit_code, 0) << r.run.output;
    ASSERT_EQ(r.width, 320);
    ASSERT_EQ(r.height, 200);
    int wrong = 0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        const uint8_t index = p.pixels[static_cast<size_t>(y) * c.width + x];
        wrong += r.screen[static_cast<size_t>(y) * 320 + x] != Shown(p.palette256[index]);
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(Picshow, RunsStopAtLineEndsAndZeroCountsStoreNothing) {
  PcxPicture p = Picture(320, 2);
  std::string body;
  // Line 0: a zero-count run (C0h 55h) that stores nothing, then a run of
  // 63 starting 10 bytes before the end of the 320-byte line.
  body += "\xC0\x55";
  for (int i = 0; i < 310; ++i) body += static_cast<char>(i % 100);
  body += "\xFF\x21";  // 63 x 21h: only 10 are stored
  // Line 1 starts afresh with a byte of its own.
  body += static_cast<char>(0x07);
  for (int i = 1; i < 320; ++i) body += static_cast<char>(0x08);
  std::string file = PcxHeader(p, 320) + body + std::string(1, '\x0C');
  for (int i = 0; i < 256; ++i)
    file += std::string{static_cast<char>(i), static_cast<char>(255 - i),
                        static_cast<char>((i * 7) & 0xFF)};
  const Result r = Show(file);
  ASSERT_EQ(r.height, 200);
  auto colour = [&](int index) { return Shown(p.palette256[index]); };
  EXPECT_EQ(r.screen[0], colour(0));  // the first raw byte, not the 55h
  EXPECT_EQ(r.screen[309], colour(9));
  EXPECT_EQ(r.screen[310], colour(0x21));
  EXPECT_EQ(r.screen[319], colour(0x21));
  EXPECT_EQ(r.screen[320], colour(0x07));  // nothing of the cut run carried over
  EXPECT_EQ(r.screen[321], colour(0x08));
}

TEST(Picshow, WithoutTheLongPaletteTheHeaderColoursApply) {
  PcxPicture p = Picture(320, 200);
  p.palette256.clear();
  for (int i = 0; i < 16; ++i)
    p.header_palette[i] = {static_cast<uint8_t>(i * 16), 200, static_cast<uint8_t>(255 - i * 16)};
  for (int x = 0; x < 16; ++x) p.pixels[x] = static_cast<uint8_t>(x);
  const Result r = Show(EncodePcx(p));
  ASSERT_EQ(r.width, 320);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(r.screen[x], Shown(p.header_palette[x])) << x;
}

TEST(Picshow, DrawsNothingItCannotShow) {
  PcxPicture planar = Picture(320, 200);
  planar.bits = 1;
  planar.planes = 4;
  PcxPicture upside_down = Picture(320, 200);
  std::string flipped = EncodePcx(upside_down);
  flipped[10] = 0;  // Ymax 0 below Ymin 5
  flipped[11] = 0;
  flipped[6] = 5;
  // Cut short, so without its long palette: its pixels use header colours.
  PcxPicture cut = Picture(320, 200);
  for (size_t i = 0; i < cut.pixels.size(); ++i) cut.pixels[i] = static_cast<uint8_t>(1 + i % 15);
  for (int i = 0; i < 16; ++i) cut.header_palette[i] = {200, static_cast<uint8_t>(i * 16), 100};
  const std::string truncated = EncodePcx(cut).substr(0, 2000);
  struct Case {
    const char* name;
    std::string file;
    int rows_drawn;
    const char* says;  // the line on stderr
  };
  const Case cases[] = {
      {"four planes", EncodePcx(planar), 0, "picshow: PIC.PCX: not a 256-colour picture\n"},
      {"missing file", "", 0, "picshow: PIC.PCX: missing or not a PCX picture\n"},
      {"not a PCX file", "GIF89a", 0, "picshow: PIC.PCX: missing or not a PCX picture\n"},
      {"bottom above top", flipped, 0, ""},
      {"file ends early", truncated, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = Show(c.file);
    EXPECT_EQ(r.run.exit_code, 0) << r.run.output;
    EXPECT_EQ(r.run.output, c.says);
    ASSERT_EQ(r.width, 320);
    // Rows below the drawn ones stay the cleared screen's colour 0.
    const uint32_t blank = r.screen[319 * 0 + 199 * 320];
    int drawn_rows = 0;
    for (int y = 0; y < 200; ++y) {
      bool any = false;
      for (int x = 0; x < 320; ++x) any |= r.screen[static_cast<size_t>(y) * 320 + x] != blank;
      drawn_rows += any;
    }
    if (c.rows_drawn == 0)
      EXPECT_EQ(drawn_rows, 0);
    else
      EXPECT_GE(drawn_rows, c.rows_drawn);
  }
}

// NAME comes from the command line: a control byte in it reaches the
// terminal escaped, never raw.
TEST(Picshow, ShowsTheNameItWasGivenEscaped) {
  const Result r = Show("", {"\x1B]2;X\x07\xFF", "10"});
  EXPECT_EQ(r.run.exit_code, 0);
  EXPECT_EQ(r.run.output, "picshow: \\x1B]2;X\\x07\\xFF.PCX: missing or not a PCX picture\n");
}

TEST(Picshow, WaitsTimeModulo65536Milliseconds) {
  struct Case {
    const char* time;
    double seconds;
  };
  const Case cases[] = {{"0", 0}, {"abc", 0}, {"1500", 1.5}, {"70000", 4.464}, {"-1", 65.535}};
  const std::string pcx = EncodePcx(Picture(320, 200));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    const Result r = Show(pcx, {"PIC", c.time});
    EXPECT_EQ(r.run.exit_code, 0);
    EXPECT_NEAR(r.seconds, c.seconds, 0.15);
  }
  const Result none = Show(pcx, {});  // no NAME, no TIME: nothing opens, no wait
  EXPECT_EQ(none.run.exit_code, 0);
  EXPECT_NEAR(none.seconds, 0, 0.15);
}

TEST(Picshow, ReportsAKitThatCannotStartAndWaitsForEnter) {
  const std::string pcx = EncodePcx(Picture(320, 200));
  for (const char* input : {"\n", ""}) {  // Enter, or the end of the input
    const Result r = Show(pcx, {"PIC", "0"}, {{"QBT_GRAPHICS_KIT", "fail"}}, input);
    EXPECT_EQ(r.run.exit_code, 0);
    EXPECT_NE(r.run.output.find("Graphics could not initialize, hit enter to continue"),
              std::string::npos)
        << r.run.output;
  }
}

// A picture that no code of ours wrote: ImageMagick's PCX encoder, decoded
// again by ImageMagick for the reference.
TEST(Picshow, ShowsAPictureOfAnIndependentEncoderPixelForPixel) {
  if (std::system("command -v convert >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "ImageMagick is not installed";
  ScratchDirectory work;
  const std::string make =
      "cd " + work.path().string() +
      " && convert -size 320x200 gradient:navy-orange -type Palette -colors 64 PCX:pic.pcx"
      " && convert pic.pcx PNG24:ref.png";
  ASSERT_EQ(std::system(make.c_str()), 0);
  int w = 0, h = 0;
  std::vector<uint32_t> ref;
  std::string error;
  ASSERT_TRUE(tools::ReadRgbPng(work / "ref.png", w, h, ref, error)) << error;
  const Result r = Show(ReadFile(work / "pic.pcx"));
  ASSERT_EQ(r.width, 320);
  ASSERT_EQ(r.height, 200);
  int wrong = 0;
  for (size_t i = 0; i < ref.size(); ++i) {
    const uint32_t c = ref[i];
    wrong += r.screen[i] != Shown({static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                                   static_cast<uint8_t>(c)});
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace qbt::test
