#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include <QtGlobal>

#include "clean_plan.h"

// The choice of which checked files a clean takes by their age: every one,
// or only those not modified for a day, a week and so on. Nothing is kept
// of it between runs of the program.
struct AgeOption {
    const char* text;          // the choice's name, for QCoreApplication::translate("AgeChoice", text)
    std::chrono::seconds age;  // 0: every file
};
inline constexpr AgeOption age_options[] = {
    {QT_TRANSLATE_NOOP("AgeChoice", "全部"), std::chrono::seconds(0)},
    {QT_TRANSLATE_NOOP("AgeChoice", "1天"), std::chrono::hours(24)},
    {QT_TRANSLATE_NOOP("AgeChoice", "7天"), std::chrono::hours(24 * 7)},
    {QT_TRANSLATE_NOOP("AgeChoice", "30天"), std::chrono::hours(24 * 30)},
    {QT_TRANSLATE_NOOP("AgeChoice", "90天"), std::chrono::hours(24 * 90)},
    {QT_TRANSLATE_NOOP("AgeChoice", "180天"), std::chrono::hours(24 * 180)},
    {QT_TRANSLATE_NOOP("AgeChoice", "1年"), std::chrono::hours(24 * 365)},
};

// A selection narrowed to the files last modified at least `age` ago, by the
// age filter kestrune-cli's --older-than uses. The recycle bin is taken
// whole: a trashed item's files and its record go together or not at all,
// and their times say when they were made, not when they were thrown away.
struct AgedSelection {
    std::vector<kestrune::CategorySelection> selection;
    std::uint64_t skipped = 0;                                   // checked files kept for being recent
    std::vector<std::shared_ptr<const std::vector<bool>>> kept;  // what the predicates read
};
AgedSelection older_selection(const std::vector<kestrune::CategorySelection>& selection,
                              std::chrono::seconds age,
                              std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
