/*
 * Checks the reader that turns a script of JSON lines into input events, each tied to a frame
 * number. Both tests write a script to a temporary folder and pass its path to ReadInputScript. A
 * good script must come back as a list in file order, while a bad line must make the reader throw
 * an error that tells where the line is.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "program/GameRunner.h"
#include "tests/support/TempFolder.h"

namespace {

std::filesystem::path WriteScript(const test_support::TempFolder& folder, const std::string& text) {
  folder.Write("script.jsonl", text);
  return folder.Path("script.jsonl");
}

TEST(InputScript, ReadsEveryKindOfEvent) {
  test_support::TempFolder folder("script");
  auto path = WriteScript(folder,
                          "{\"frame\": 3, \"event\": \"down\", \"x\": 10, \"y\": 20}\n"
                          "\n"
                          "{\"frame\": 4, \"event\": \"move\", \"x\": 12.5, \"y\": 21, \"id\": 1}\n"
                          "{\"frame\": 5, \"event\": \"up\", \"x\": 12, \"y\": 21}\n"
                          "{\"frame\": 6, \"event\": \"key_down\", \"key\": \"p\"}\n"
                          "{\"frame\": 6, \"event\": \"key_up\", \"key\": 80}\n"
                          "{\"frame\": 7, \"event\": \"focus\", \"value\": false}\n"
                          "{\"frame\": 8, \"event\": \"pause\", \"value\": true}\n"
                          "{\"frame\": 9, \"event\": \"quit\"}\n");
  auto events = program::ReadInputScript(path.string());
  using Kind = engine::PlatformEvent::Kind;
  // The script has nine lines, but the blank one gives no event.
  ASSERT_EQ(events.size(), 8u);
  EXPECT_EQ(events[0].frame, 3);
  EXPECT_EQ(events[0].event.kind, Kind::PointerDown);
  EXPECT_EQ(events[0].event.position, glm::vec2(10, 20));
  EXPECT_EQ(events[1].event.pointerId, 1);
  EXPECT_EQ(events[1].event.position, glm::vec2(12.5f, 21));
  // A key may be given as a letter or as a number: lower-case "p" is turned into 'P', whose
  // character code is the 80 used for the key_up.
  EXPECT_EQ(events[3].event.key, 'P');
  EXPECT_EQ(events[4].event.key, 'P');
  EXPECT_EQ(events[5].event.kind, Kind::Focus);
  EXPECT_FALSE(events[5].event.flag);
  EXPECT_TRUE(events[6].event.flag);
  EXPECT_EQ(events[7].event.kind, Kind::Quit);
}

TEST(InputScript, MalformedLinesAreErrorsNamingTheLine) {
  const char* cases[] = {
      "not json",
      "{\"event\": \"down\", \"x\": 1, \"y\": 1}",
      "{\"frame\": -1, \"event\": \"quit\"}",
      "{\"frame\": 1, \"event\": \"jump\"}",
      "{\"frame\": 1, \"event\": \"down\", \"x\": 1}",
      "{\"frame\": 1, \"event\": \"key_down\", \"key\": \"enter\"}",
      "{\"frame\": 1, \"event\": \"focus\"}",
      // Fields of the wrong type or beyond what the event can hold.
      "{\"frame\": 1.5, \"event\": \"quit\"}",
      "{\"frame\": 18446744073709551615, \"event\": \"quit\"}",
      "{\"frame\": \"1\", \"event\": \"quit\"}",
      "{\"frame\": 1, \"event\": 7}",
      "{\"frame\": 1, \"event\": \"down\", \"x\": \"abc\", \"y\": 1}",
      "{\"frame\": 1, \"event\": \"down\", \"x\": 1e300, \"y\": 1}",
      "{\"frame\": 1, \"event\": \"down\", \"x\": 1, \"y\": 1, \"id\": \"a\"}",
      "{\"frame\": 1, \"event\": \"down\", \"x\": 1, \"y\": 1, \"id\": 1.5}",
      "{\"frame\": 1, \"event\": \"down\", \"x\": 1, \"y\": 1, \"id\": 4294967296}",
      "{\"frame\": 1, \"event\": \"key_down\", \"key\": 99999999999}",
      "{\"frame\": 1, \"event\": \"focus\", \"value\": 1}",
      "[1, 2]",
  };
  test_support::TempFolder folder("script");
  for (const char* line : cases) {
    auto path = WriteScript(folder, std::string("{\"frame\": 0, \"event\": \"quit\"}\n") + line + "\n");
    try {
      // Returning normally leads to the failure below. An exception not derived from
      // std::runtime_error is not caught here and fails the test as well.
      program::ReadInputScript(path.string());
      ADD_FAILURE() << "accepted: " << line;
    } catch (const std::runtime_error& e) {
      // Searching backwards from position 0 can match only at the start, so this checks that the
      // message begins with the path and line number.
      EXPECT_EQ(std::string(e.what()).rfind(path.string() + ":2: ", 0), 0u) << e.what();
      EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
    }
  }
}

}  // namespace
