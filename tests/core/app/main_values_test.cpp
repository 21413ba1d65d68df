#include "app/main_values.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/main_layout.h"
#include "app/reset_model.h"
#include "settings/language_indexes.h"
#include "settings/profile_record.h"
#include "settings/sensor_table.h"

namespace gm {
namespace {

// The current profile is slot 0 with its defaults; the power label's texts are set apart.
class MainValuesTest : public ::testing::Test {
 protected:
  MainValuesTest() {
    model_->texts[kTextPowerLabelBefore] = L"Sleep after ";
    model_->texts[kTextPowerLabelAfter] = L" steps";
  }
  ProfileRecord& record() { return model_->CurrentRecord(); }

  std::unique_ptr<SettingsModel> model_ = test::MakeResetModel();
};

TEST_F(MainValuesTest, AResetProfileShowsItsDefaults) {
  // Default positions 0x00F, 0x017, 0x01F, 0x04F, 0x08F, 0x257 (800 .. 30000 DPI).
  const int dpi[6] = {800, 1200, 1600, 4000, 7200, 30000};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(StageDpi(*model_, i), dpi[i]) << i;
    EXPECT_TRUE(StageEnabled(record(), i)) << i;
    EXPECT_EQ(StageTextColour(record(), i), i == 2 ? 0x0000FFu : 0xB4B4B4u) << i;
  }
  EXPECT_FALSE(StageEnabled(record(), 6));
  EXPECT_FALSE(StageEnabled(record(), 7));
  EXPECT_FALSE(StageEnabled(record(), 8));
  EXPECT_EQ(StageDpi(*model_, 8), 0);

  EXPECT_EQ(LiftChoiceOf(record()), LiftChoice::kTwo);
  EXPECT_FALSE(SensorOptionOn(record(), 0));
  EXPECT_TRUE(SensorOptionOn(record(), 1));
  EXPECT_FALSE(SensorOptionOn(record(), 2));
  EXPECT_FALSE(SensorOptionOn(record(), 3));

  EXPECT_EQ(PowerValue(record()), 1);
  EXPECT_EQ(PowerLabel(*model_), L"Sleep after 1 steps");
}

TEST_F(MainValuesTest, RateDialFollowsTheCapabilityAndTheCentreTextTheCode) {
  struct Case {
    int capability;
    std::uint8_t code;
    std::optional<int> picture;
    int centreText;
  };
  const Case cases[] = {
      {0x31, 0, 3041, 3142}, {1, 1, 3042, 3143}, {2, 2, 3043, 3144},         {4, 5, 3044, 3145},
      {8, 6, 3045, 3145},    {7, 3, 3042, 3145}, {0x30, 1, std::nullopt, 3143},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RatePictureFor(c.capability), c.picture) << c.capability;
    EXPECT_EQ(RateCentreTextFor(c.code), c.centreText) << c.capability;
  }
}

TEST_F(MainValuesTest, PowerLabelShowsTheStoredNumber) {
  const struct {
    const wchar_t* stored;
    int value;
    const wchar_t* label;
  } cases[] = {{L"1", 1, L"Sleep after 1 steps"},
               {L"8", 8, L"Sleep after 8 steps"},
               {L"0", 0, L"Sleep after 0 steps"},
               {L"9", 9, L"Sleep after 9 steps"}};
  for (const auto& c : cases) {
    record().SettingEntries[kPowerDownTime].Value = c.stored;
    EXPECT_EQ(PowerValue(record()), c.value) << c.stored;
    EXPECT_EQ(PowerLabel(*model_), c.label);
  }
}

TEST_F(MainValuesTest, LiftRadioFollowsTheHeightAndRewriteStoresOneTwoOrSeven) {
  const struct {
    const wchar_t* stored;
    LiftChoice shown;
    const wchar_t* rewritten;
  } cases[] = {{L"1", LiftChoice::kOne, L"1"},
               {L"2", LiftChoice::kTwo, L"2"},
               {L"3", LiftChoice::kExtra, L"7"},  // any other height holds 7 after the first rewrite
               {L"7", LiftChoice::kExtra, L"7"},
               {L"", LiftChoice::kExtra, L"7"}};
  for (const auto& c : cases) {
    record().SettingEntries[kLiftDetectionHeight].Value = c.stored;
    EXPECT_EQ(LiftChoiceOf(record()), c.shown) << c.stored;
    RewriteShownSettings(record());
    EXPECT_EQ(record().SettingEntries[kLiftDetectionHeight].Value, c.rewritten) << c.stored;
  }
}

TEST_F(MainValuesTest, RewritingAResetProfileChangesNothing) {
  const ProfileRecord before = record();
  RewriteShownSettings(record());
  EXPECT_EQ(record(), before);
}

// The settings the window holds without showing them keep their values through a rewrite; only
// their written form becomes the number the window reads (an on/off setting holds 0 or 1).
TEST_F(MainValuesTest, NeverShownSettingsKeepTheirValuesAsNumbers) {
  SetDoubleClickSpeed(record(), 9);
  SetPointerSpeed(record(), 11);
  SetTiltSpeed(record(), 3);
  SetKeyDebounce(record(), 5);
  record().Lighting1ModeValue[0] = 3;
  record().Lighting1Speed[3] = 4;
  record().SettingEntries[kMotionWakeup].Value = L"5";
  record().SettingEntries[kScrollWheelSpeed].Value = L"x";
  record().SettingEntries[kAngleSnap].Value = L"3";
  const ProfileRecord before = record();
  RewriteShownSettings(record());

  for (int n : {kDoubleClickSpeed, kPointerSpeed, kTiltSpeed, kKeyDebounce, kMoveLightingOnOffMode,
                kAccelerationEnable, kScrollWheelPageEnable, kPowerDownTime, kMotionSync, kRippleControl})
    EXPECT_EQ(SettingValue(record(), n), SettingValue(before, n)) << SettingKey(before, n);
  EXPECT_EQ(SettingValue(record(), kMotionWakeup), L"1");
  EXPECT_EQ(SettingValue(record(), kScrollWheelSpeed), L"0");
  EXPECT_EQ(SettingValue(record(), kAngleSnap), L"1");
  EXPECT_EQ(record().Lighting1Speed, before.Lighting1Speed);
}

TEST_F(MainValuesTest, AnEffectNumberOutsideTheTableWritesNoLighting) {
  record().Lighting1ModeValue[0] = 12;
  const ProfileRecord before = record();
  RewriteShownSettings(record());
  EXPECT_EQ(record(), before);
}

}  // namespace
}  // namespace gm
