/*
 * Feeds argument lists to parse_command_line through a helper that supplies the program name. One
 * test reads the fields back after good command lines, the other pairs bad ones with the message
 * each must give.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/command_line.h"

using namespace platform;

namespace {

// The list is taken by value, so putting the program name in front leaves the caller's copy alone,
// and args.size() then counts that name as argc does.
bool parse(std::vector<const char*> args, CommandLine& cl, std::string& error) {
  args.insert(args.begin(), "rama");
  return parse_command_line(static_cast<int>(args.size()), args.data(), cl, error);
}

TEST(CommandLine, HeadlessOptionsAndFile) {
  CommandLine cl;
  std::string error;
  ASSERT_TRUE(parse({"--headless", "--keys", "s.keys", "--size", "640x480", "--snapshot=out.png",
                     "--transcript", "t.txt", "--cups", "frame.rmt"},
                    cl, error))
      << error;
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(cl.keys, "s.keys");
  EXPECT_EQ(cl.w, 640);
  EXPECT_EQ(cl.h, 480);
  EXPECT_EQ(cl.snapshot, "out.png");
  EXPECT_EQ(cl.transcript, "t.txt");
  EXPECT_EQ(cl.file, "frame.rmt");
  EXPECT_TRUE(cl.cups);
  // After "--" a leading dash no longer marks an option. The same cl is used again, so headless
  // being false below shows that a parse clears what the previous one set.
  ASSERT_TRUE(parse({"--", "-odd-name.rmt"}, cl, error));
  EXPECT_EQ(cl.file, "-odd-name.rmt");
  EXPECT_FALSE(cl.headless);
  ASSERT_TRUE(parse({}, cl, error));
  EXPECT_TRUE(cl.file.empty());
}

TEST(CommandLine, Mistakes) {
  struct Case {
    std::vector<const char*> args;
    const char* message;
  };
  const std::vector<Case> cases = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--headless", "--keys"}, "option --keys needs a value"},
      {{"--size", "640"}, "--size wants WxH"},
      {{"--size", "0x10"}, "--size wants WxH"},
      {{"--size", "10x99999"}, "--size wants WxH"},
      {{"--keys", "s.keys"}, "--keys, --snapshot, --transcript and --cups need --headless"},
      {{"--cups"}, "--keys, --snapshot, --transcript and --cups need --headless"},
      {{"--headless", "--cups=yes"}, "unknown option --cups=yes"},
      {{"a.rmt", "b.rmt"}, "only one file can be given"},
  };
  for (const Case& c : cases) {
    CommandLine cl;
    std::string error;
    EXPECT_FALSE(parse(c.args, cl, error)) << c.message;
    // rfind from position 0 can match only at the start, so this is a prefix test and the error
    // may run on after the message.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
}

}  // namespace
