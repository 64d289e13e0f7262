// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "WholeAxis.h"

#include <cmath>

namespace {

// Ends that are whole up to rounding (a zoom computes them from pixels)
// count as whole, so that they are not pushed out by a whole interval.
double snapDown(double value, double interval)
{
    const double steps = value / interval;
    const double nearest = std::round(steps);
    return (std::abs(steps - nearest) < 1e-9 ? nearest : std::floor(steps)) * interval;
}

double snapUp(double value, double interval)
{
    const double steps = value / interval;
    const double nearest = std::round(steps);
    return (std::abs(steps - nearest) < 1e-9 ? nearest : std::ceil(steps)) * interval;
}

// The next round interval after this one: 1, 2, 5, 10, 20, 50, ...
double nextInterval(double interval)
{
    const double decade = std::pow(10.0, std::floor(std::log10(interval) + 1e-9));
    const double leading = std::round(interval / decade);
    return decade * (leading < 2 ? 2 : leading < 5 ? 5 : 10);
}

} // namespace

WholeAxis WholeAxisFor(double min, double max, int maxIntervals)
{
    if (!(max > min))
        max = min + 1;
    // The intervals too short to span the range can never fit, so start there.
    double interval = 1;
    while (interval * maxIntervals < max - min)
        interval = nextInterval(interval);
    for (;;) {
        const double low = snapDown(min, interval);
        const double high = snapUp(max, interval);
        if (high - low <= interval * maxIntervals)
            return {low, high, interval};
        interval = nextInterval(interval);
    }
}
