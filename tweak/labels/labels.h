// The localized labels, loaded once per process from the settings bundle's
// default string table.
#pragma once

#include "exports.h"

#include <Foundation/NSString.h>
#include <objc/handles.h>

// Key of the default string table, and the label that holds its text.
#define MB_LABEL_TABLE(X)                            \
    X("SNOOZE_OPTIONS", lSnoozeOptions)              \
    X("SNOOZE_DURATION", lSnoozeDuration)            \
    X("FADE_DURATION", lFadeDuration)                \
    X("LABEL_DEFAULT", lDefault)                     \
    X("LABEL_CUSTOM", lCustom)                       \
    X("LABEL_MEASURE", lMeasure)                     \
    X("LABEL_SECONDS", lSeconds)                     \
    X("LABEL_MINUTES", lMinutes)                     \
    X("LABEL_HOURS", lHours)                         \
    X("VOLUME_OPTIONS", lVolumeOptions)              \
    X("VIBRATE_RING", lVibrateRing)                  \
    X("VIBRATE_SILENT", lVibrateSilent)              \
    X("AUTO_DISMISS_OPTIONS", lAutoDismissOptions)   \
    X("AUTO_DISMISS_TIME", lAutoDismissTime)         \
    X("LABEL_DISABLED", lDisabled)                   \
    X("AUTO_DISMISS_ACTION", lAutoDismissAction)     \
    X("AUTO_DISMISS_TEXT1", lAutoDismissText1)       \
    X("AUTO_DISMISS_TEXT2", lAutoDismissText2)       \
    X("POPUP_CANCEL", lPopupCancel)                  \
    X("POPUP_OK", lPopupOk)                          \
    X("CALC_ALARM", lCalcAlarm)                      \
    X("CALC_OPTIONS", lCalcOptions)                  \
    X("CALC_ENABLED", lCalcEnabled)                  \
    X("CALC_DIFFICULT", lCalcDifficult)              \
    X("CALC_DIFFICULT_0", lCalcDifficult_easy)       \
    X("CALC_DIFFICULT_1", lCalcDifficult_normal)     \
    X("CALC_DIFFICULT_2", lCalcDifficult_hard)       \
    X("CALC_DIFFICULT_3", lCalcDifficult_lifeless)   \
    X("REMOVE_ALARMS_MESSAGE", lRemoveAlarmsMessage) \
    X("REMOVE_ALARMS_YES", lRemoveAlarmsYes)         \
    X("REMOVE_ALARMS_NO", lRemoveAlarmsNo)

#define MB_DECLARE_LABEL(key, name) extern "C" MB_EXPORT objc::Strong<NSString> name;
MB_LABEL_TABLE(MB_DECLARE_LABEL)
#undef MB_DECLARE_LABEL

namespace mb {

// Fills every label from its key, in table order; a key the table lacks
// gives the key itself, a missing bundle no text. The library's second
// static initialiser, after the hook installer (102): the priority must be
// on this first declaration, or the compiler drops it from the definition.
__attribute__((constructor(103))) void LoadLocalizedLabels();

}  // namespace mb
