// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Reading the largest control file the update check accepts (64 KiB) when it
// is made of as many tiny sections as fit, about 11,000: the worst a server
// can send. Target: well under 50 ms, as for any ordinary control file.
#include "ControlFile.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray manySections()
{
    QByteArray bytes = "[update]\nproduct=Quillora\nchannel=stable\nserial=1\nexpires=2099-01-01T00:00:00Z\n"
                       "version=1.0\ndate=16/12/2026\ntime=09:30\n";
    for (int n = 0; bytes.size() < ControlFile::MaxSize - 8; ++n)
        bytes += "[" + QByteArray::number(n, 36) + "]\n";
    return bytes;
}

void ParseManySections(benchmark::State &state)
{
    const QByteArray bytes = manySections();
    for (auto _ : state)
        benchmark::DoNotOptimize(ControlFile::parse(bytes));
    state.counters["sections"] = double(bytes.count('['));
}
BENCHMARK(ParseManySections)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
