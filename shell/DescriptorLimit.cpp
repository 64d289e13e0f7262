// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "DescriptorLimit.h"

#include <algorithm>
#include <sys/resource.h>

namespace {

// A run with the windows, the chart, printing and the update check holds
// about 30; the rest is room for the libraries' own.
constexpr rlim_t NeededDescriptors = 64;

} // namespace

Result<> EnsureDescriptorLimit()
{
    rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= NeededDescriptors)
        return {};
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? NeededDescriptors : std::min(limit.rlim_max, NeededDescriptors);
    ::setrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur >= NeededDescriptors)
        return {};
    return Failure(Message("The program may open only %1 files at once (ulimit -n), and it needs %2. Raise the limit "
                           "and start the program again.")
                       .arg(QString::number(limit.rlim_max))
                       .arg(QString::number(NeededDescriptors)));
}
