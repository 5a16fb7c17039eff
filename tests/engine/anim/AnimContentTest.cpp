// Reading clips and controllers: what authored files turn into, and content errors that
// name the file and the field.
#include "AnimTestSupport.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace engine::anim::testing {
namespace {

class AnimContent : public AnimTest {};

// Resources are looked up by file name, so "Spin" finds the clip even though its own name is
// "Spinning". An authored name wins, and "Rise" shows the fallback to the file name.
TEST_F(AnimContent, ClipIsNamedAfterItsFileUnlessNamedAndEventsAreInTimeOrder) {
  auto& rise = engine.resources().Load<AnimationClip>("Rise");
  EXPECT_EQ(rise.name, "Rise");
  // Asserted rather than expected, since the indexing below would read past the end of a shorter
  // list.
  ASSERT_EQ(rise.events.size(), 3u);
  EXPECT_EQ(rise.events[0].function, "Begin");
  EXPECT_EQ(rise.events[1].function, "Hit");
  EXPECT_EQ(rise.events[2].function, "Done");
  EXPECT_EQ(engine.resources().Load<AnimationClip>("Spin").name, "Spinning");
}

// The whole list is compared, so this pins the order of the clips as well as the absence of
// repeats. A controller test that adds a clip to the Hat asset has to extend the list here.
TEST_F(AnimContent, ControllerListsEachClipOnceAndFindsThemByClipName) {
  auto& hat = engine.resources().Load<AnimatorController>("Hat");
  std::vector<std::string> names;
  for (const AnimationClip* clip : hat.animationClips()) names.push_back(clip->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Rise", "Spinning", "Bend", "Lost"}));
  // Stops the test on null, because the next line dereferences the result of the same lookup.
  ASSERT_NE(hat.FindClip("Spinning"), nullptr);
  EXPECT_FLOAT_EQ(hat.FindClip("Spinning")->length, 1.0f);
  EXPECT_EQ(hat.FindClip("Spin"), nullptr);  // the file's name is not the clip's
  EXPECT_EQ(hat.states[static_cast<std::size_t>(hat.defaultStateIndex())].name, "Idle");
  // Declared triggers come first, then those the transitions use.
  EXPECT_EQ(hat.triggers, (std::vector<std::string>{"Unused", "Falling", "Bending", "Reset"}));
  // "loop" on a state overrides the clip's flag only where authored.
  EXPECT_TRUE(hat.states[static_cast<std::size_t>(hat.FindState("Spinning"))].isLooping());
  EXPECT_FALSE(hat.states[static_cast<std::size_t>(hat.FindState("Once"))].isLooping());
}

// One bad asset and the error it must cause. `resource` is the file name below resources/ without
// ".json", and `isClip` picks the type it is loaded as. The name also becomes the test's name, so
// it must be unique among the rows and hold just letters, digits and underscores.
struct BadContent {
  const char* resource;
  bool isClip;
  const char* message;  // expected after "<file>: "
};

// Takes the parameter through WithParamInterface because AnimTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class AnimContentErrors : public AnimTest, public ::testing::WithParamInterface<BadContent> {};

// Loads the asset, keeps the text of the ContentError and looks for path and message in it. An
// exception of another type is not caught here, so GoogleTest reports it as a failure.
TEST_P(AnimContentErrors, NameTheFileAndTheField) {
  const BadContent& c = GetParam();
  std::string text;
  try {
    if (c.isClip)
      engine.resources().Load<AnimationClip>(c.resource);
    else
      engine.resources().Load<AnimatorController>(c.resource);
    // FAIL returns from the test, so an accepted asset is reported once and the comparison below
    // never runs on empty text.
    FAIL() << c.resource << " was accepted";
  } catch (const ContentError& e) {
    // Copied out, as the exception is gone once the handler ends.
    text = e.what();
  }
  std::string file = AnimAssets() + "/resources/" + c.resource + ".json";
  // For BadClipKeys the text must contain "<assets>/resources/BadClipKeys.json:
  // fields.curves[0].keys[2]: key times must increase". The message is glued to the path, so a row
  // must start at the field, but it may stop early, as "an exit time is" does.
  EXPECT_TRUE(Contains(text, file + ": " + c.message)) << text;
}

// A new row needs its asset file too. The lambda names each case after its resource, which gives
// names such as Files/AnimContentErrors.NameTheFileAndTheField/BadClipKeys.
INSTANTIATE_TEST_SUITE_P(
    Files, AnimContentErrors,
    ::testing::Values(
        BadContent{"BadClipProperty", true, "fields.curves[0].property: unknown property 'localPosition.w'"},
        BadContent{"BadClipKeys", true, "fields.curves[0].keys[2]: key times must increase"},
        BadContent{"BadClipNoKeys", true, "fields.curves[0].keys: a curve needs at least one key"},
        BadContent{"BadClipLength", true, "fields.length: a clip's length must be above 0"},
        BadContent{"BadClipEvent", true, "fields.events[0].time: an event's time must lie within the clip"},
        BadContent{"BadClipInterpolation", true,
                   "fields.curves[0].interpolation: unknown interpolation 'bouncy'"},
        BadContent{"BadClipTwice", true,
                   "fields.curves[1]: 'localScale.x' of 'A' is animated by another curve"},
        BadContent{"BadClipColor", true, "fields.colorCurves[0].property: unknown colour property"},
        BadContent{"BadControllerClip", false, "fields.states[0].clip: cannot load settings"},
        BadContent{"BadControllerState", false, "fields.transitions[0].to: no state 'Nowhere'"},
        BadContent{"BadControllerFrom", false, "fields.transitions[0].from: no state 'Nowhere'"},
        BadContent{"BadControllerDefault", false, "fields.defaultState: no state 'B'"},
        BadContent{"BadControllerAnyFrom", false,
                   "fields.anyStateTransitions[0].from: an any-state transition"},
        BadContent{"BadControllerAnyTrigger", false,
                   "fields.anyStateTransitions[0]: an any-state transition needs"},
        BadContent{"BadControllerCondition", false, "fields.transitions[0]: a transition needs a trigger"},
        BadContent{"BadControllerDuplicate", false, "fields.states[1].name: another state is called 'A'"},
        BadContent{"BadControllerNoStates", false, "fields.states: a controller needs at least one state"},
        BadContent{"BadControllerExitTime", false, "fields.transitions[0].exitTime: an exit time is"}),
    [](const ::testing::TestParamInfo<BadContent>& param) { return std::string(param.param.resource); });

}  // namespace
}  // namespace engine::anim::testing
