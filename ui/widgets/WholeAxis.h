// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

// An axis range on whole numbers with a round tick interval: the interval is
// 1, 2 or 5 times a power of ten, never below 1, and both ends lie on a tick.
// The ticks are the multiples of the interval between the ends.
struct WholeAxis
{
    double min = 0;
    double max = 0;
    double interval = 1;
};

inline constexpr int MaxIntervals = 5;
// A range the user picked (a zoom) may be cut finer, so that widening it to
// the nearest ticks keeps it close to what was picked.
inline constexpr int MaxZoomIntervals = 10;

// The smallest such axis that holds [min, max] in at most maxIntervals
// intervals. It is its own result: WholeAxisFor(a.min, a.max) == a.
// A range narrower than one gets a width of one.
WholeAxis WholeAxisFor(double min, double max, int maxIntervals = MaxIntervals);
