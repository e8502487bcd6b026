#pragma once

#include "app/figures/Grading.h"

#include <QString>

// A pair of horse numbers as the picks print it: two characters each, smaller first, " - " between.
QString MakeKaimePair(int umaban1, int umaban2);

// The suggested pairs for the group sizes of a graded race (not a pass); empty when no row of
// the picks table applies. The window breaks lines with " , " and a line feed; the day report
// with a line end and ten blanks, and some rows end in a line end and two blanks there.
QString makeKaime(const Grading& grading, GradingRule rule);
