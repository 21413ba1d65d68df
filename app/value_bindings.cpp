#include "app/value_bindings.h"

#include "app/main_layout.h"
#include "app/main_values.h"
#include "ui/buttons.h"
#include "ui/colour_buttons.h"
#include "ui/combo_button.h"
#include "ui/dials.h"
#include "ui/dlg_base.h"
#include "ui/gauges.h"
#include "ui/selector_buttons.h"
#include "ui/static_controls.h"

namespace gm::win {
namespace {

CommandResult NotThatControl() {
  CommandResult result;
  result.refused = true;
  return result;
}

// A row over a control of class C (the class its layout entry makes).
template <class C>
ValueBinding Bind(int id, std::function<bool(C&, const BindingSource&)> read,
                  std::function<CommandResult(C&, SettingsModel&)> write = {}) {
  ValueBinding row;
  row.control = static_cast<UINT>(id);
  row.read = [read = std::move(read)](CControlBase& control, const BindingSource& source) {
    C* typed = dynamic_cast<C*>(&control);
    return typed && read(*typed, source);
  };
  if (write) {
    row.write = [write = std::move(write)](CControlBase& control, SettingsModel& model) {
      C* typed = dynamic_cast<C*>(&control);
      return typed ? write(*typed, model) : NotThatControl();
    };
  }
  return row;
}

std::vector<ValueBinding> MakeRows() {
  std::vector<ValueBinding> rows;
  // The key combos show the name of their button's assignment.
  for (int i = 0; i < kKeyComboCount; ++i) {
    rows.push_back(Bind<CComboButton>(kControlKeyComboFirst + i, [i](CComboButton& c, const BindingSource& s) {
      return c.SetCaption(s.Record().KeyAssignments[static_cast<std::size_t>(i)].KeyName);
    }));
  }

  // DPI stages: the check (enabled), the button (DPI, current, enabled), the colour, the level bar.
  for (int i = 0; i < kShownDpiStages; ++i) {
    const auto n = static_cast<std::size_t>(i);
    rows.push_back(Bind<CCheckButton>(
        kControlStageCheckFirst + i,
        [i](CCheckButton& c, const BindingSource& s) { return c.SetChecked(StageEnabled(s.Record(), i)); },
        [i](CCheckButton&, SettingsModel& m) { return OnStageCheckClicked(m, i, !StageEnabled(m.CurrentRecord(), i)); }));
    rows.push_back(Bind<CDPIRadioButton>(
        kControlStageButtonFirst + i,
        [i](CDPIRadioButton& c, const BindingSource& s) {
          const bool step = c.SetDpiStep(StageDpi(s.model, i) / 50);
          const bool disabled = c.SetDisabled(!StageEnabled(s.Record(), i));
          const bool colour = c.SetTextColour(static_cast<COLORREF>(StageTextColour(s.Record(), i)));
          return step || disabled || colour;
        },
        [i](CDPIRadioButton&, SettingsModel& m) { return OnStageButtonClicked(m, i); }));
    rows.push_back(Bind<CColorSelectButton>(kControlStageColourFirst + i, [n](CColorSelectButton& c, const BindingSource& s) {
      return c.SetColour(static_cast<COLORREF>(s.Record().DPILevelIndication[n]));
    }));
    rows.push_back(Bind<CLevelBar>(kControlStageBarFirst + i, [n](CLevelBar& c, const BindingSource& s) {
      const bool count = c.SetLevelCount(static_cast<int>(s.model.sensor.count));
      const bool level = c.SetLevel(s.Record().XYSettingValueX[n]);
      return count || level;
    }));
  }

  // Report rate: the dial of the link's capability shows the stored code; the centre text of the
  // code shows with it. Without a rate choice nothing of the section shows.
  for (int id = kControlRateDial250; id <= kControlRateDial8000; ++id) {
    rows.push_back(Bind<CPollingRateDial>(
        id,
        [id](CPollingRateDial& c, const BindingSource& s) {
          const bool shown = c.SetVisible(RatePictureFor(s.rateCapability) == id);
          const bool code = c.SetRateCode(s.Record().PollingRateValue[0]);
          return shown || code;
        },
        [id](CPollingRateDial& c, SettingsModel& m) { return OnRateDialClicked(m, id, c.RateCode()); }));
  }
  for (int id = kControlRateTextFirst; id <= kControlRateTextLast; ++id) {
    rows.push_back(Bind<CStaticText>(id, [id](CStaticText& c, const BindingSource& s) {
      return c.SetVisible(RatePictureFor(s.rateCapability).has_value() &&
                          RateCentreTextFor(s.Record().PollingRateValue[0]) == id);
    }));
  }

  // Lift-off distance: the radio of the stored height; the extra choice only on a sensor with it.
  for (int id : {kControlLiftRadioExtra, kControlLiftRadio1, kControlLiftRadio2}) {
    rows.push_back(Bind<CRadioButton>(
        id,
        [id](CRadioButton& c, const BindingSource& s) {
          bool changed = c.SetGroupSelection(static_cast<unsigned>(LiftRadioId(LiftChoiceOf(s.Record()))));
          if (id == kControlLiftRadioExtra) changed = c.SetVisible(s.model.sensor.showsExtraOption) || changed;
          return changed;
        },
        [id](CRadioButton&, SettingsModel& m) { return OnLiftRadioClicked(m, id); }));
  }
  rows.push_back(Bind<CStaticText>(kControlLiftTextExtra, [](CStaticText& c, const BindingSource& s) {
    return c.SetVisible(s.model.sensor.showsExtraOption);
  }));

  // Sensor options: angle snap, motion sync, ripple control.
  for (int i = 0; i < kSensorCheckCount; ++i) {
    const int id = kSensorCheckFirstId + i;
    rows.push_back(Bind<CCheckButton>(
        id, [i](CCheckButton& c, const BindingSource& s) { return c.SetChecked(SensorOptionOn(s.Record(), i)); },
        [id, i](CCheckButton&, SettingsModel& m) {
          return OnSensorCheckClicked(m, id, !SensorOptionOn(m.CurrentRecord(), i));
        }));
  }

  // Power saving: the dial and the text around its value.
  rows.push_back(Bind<CPowerManageButton>(
      kControlPowerSaving,
      [](CPowerManageButton& c, const BindingSource& s) { return c.SetValue(PowerValue(s.Record())); },
      [](CPowerManageButton& c, SettingsModel& m) { return OnPowerChosen(m, c.Value()); }));
  rows.push_back(Bind<CStaticText>(kControlPowerLabel, [](CStaticText& c, const BindingSource& s) {
    return c.SetLabel(PowerLabel(s.model));
  }));
  return rows;
}

}  // namespace

const std::vector<ValueBinding>& MainValueBindings() {
  static const std::vector<ValueBinding> rows = MakeRows();
  return rows;
}

bool ReadBoundControls(const std::vector<ValueBinding>& rows, CDlgBase& window, const BindingSource& source) {
  bool changed = false;
  for (const ValueBinding& row : rows)
    if (CControlBase* control = window.GetControl(row.control)) changed = row.read(*control, source) || changed;
  return changed;
}

}  // namespace gm::win
