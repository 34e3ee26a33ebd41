// The line reading all the asset tools share: where a comment starts, and
// the words that are left.
#include "tools/common/text_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TextSource, ACommentStartsWithASharpThatBeginsAWordOutsideQuotes) {
  struct Case {
    const char* name;
    const char* line;
    const char* kept;
  };
  // A sharp starts a comment only at the start of a word outside quotes, so note names like F#3
  // survive; the whitespace before the comment is kept.
  const Case cases[] = {
      {"after a word", "speed 6 # slow", "speed 6 "},
      {"after a tab", "speed 6\t#slow", "speed 6\t"},
      {"the whole line", "# a note", ""},
      {"a sharp inside a word", "lead: F#3 C#4", "lead: F#3 C#4"},
      {"a sharp in a quoted string", "0,0 \"No. #1\" # the first", "0,0 \"No. #1\" "},
      {"an escaped quote keeps the string open", "0,0 \"a \\\" #b\" #c", "0,0 \"a \\\" #b\" "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tools::StripComment(c.line), c.kept);
  }
}

TEST(TextSource, WordLinesGiveEachLinesWordsWithoutItsComment) {
  const std::vector<std::vector<std::string>> want = {
      {"map", "level2"}, {}, {}, {"house", "20", "7", "roof=slate"}};
  // Blank and comment-only lines still give an empty word list, so entry i stays the words of line
  // i + 1.
  EXPECT_EQ(tools::WordLines("map level2  # the town\n\n  # painted\nhouse 20 7 roof=slate\n"),
            want);
  // Spaces, tabs and a carriage return go from both ends, while the space inside stays.
  EXPECT_EQ(tools::Trim(" \t speed 6 \r"), "speed 6");
}

}  // namespace
