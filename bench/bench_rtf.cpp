// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Loading a Word-style document of about 40 KB (mostly style, theme and
// font tables around half a kilobyte of text), the size of the program's
// documents: target under 5 ms.
#include "HostileDocuments.h"
#include "RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

QByteArray document()
{
    QFile file(QStringLiteral(RTF_DOCUMENT));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Cannot read %s", RTF_DOCUMENT);
    return file.readAll();
}

void LoadIntoDocument(benchmark::State &state)
{
    const QByteArray rtf = document();
    QTextDocument target;
    for (auto _ : state)
        LoadRtf(target, rtf);
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(LoadIntoDocument)->Unit(benchmark::kMicrosecond);

// As a text box does: the document is laid out at the box's width.
void LoadAndLayOut(benchmark::State &state)
{
    const QByteArray rtf = document();
    QTextDocument target;
    target.setTextWidth(400);
    for (auto _ : state) {
        LoadRtf(target, rtf);
        benchmark::DoNotOptimize(target.documentLayout()->documentSize());
    }
}
BENCHMARK(LoadAndLayOut)->Unit(benchmark::kMicrosecond);

// Documents whose formatting would keep the layout busy for seconds to
// minutes as written; the reader bounds what it hands the layout. Target:
// each under 0.2 s.
void LayOutHostile(benchmark::State &state, QByteArray (*make)())
{
    const QByteArray rtf = make();
    QTextDocument target;
    target.setTextWidth(400);
    for (auto _ : state) {
        LoadRtf(target, rtf);
        benchmark::DoNotOptimize(target.documentLayout()->documentSize());
    }
}
BENCHMARK_CAPTURE(LayOutHostile, WideSpacing, &HostileDocuments::wideSpacing)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayOutHostile, HugeFont, &HostileDocuments::hugeFont)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayOutHostile, FormatVariety, &HostileDocuments::formatVariety)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
