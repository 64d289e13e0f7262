// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Writes the program's three notice sounds as PCM WAVE files (16 bits,
// stereo): make-sounds <folder>
//   warning.wav  44,100 Hz, 2.00 s: two soft falling tones
//   error.wav    48,000 Hz, 1.31 s: a low buzz falling in pitch
//   ok.wav       44,100 Hz, 1.62 s: two rising tones

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Tone
{
    double start, length, frequency, endFrequency;
};

void put16(std::ofstream &out, std::uint16_t v)
{
    out.put(char(v & 0xFF)).put(char(v >> 8));
}
void put32(std::ofstream &out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

bool writeWave(const std::string &path, int rate, double seconds, const std::vector<Tone> &tones)
{
    const auto frames = std::uint32_t(std::lround(rate * seconds));
    const std::uint32_t dataBytes = frames * 4;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 2); // stereo
    put32(out, std::uint32_t(rate));
    put32(out, std::uint32_t(rate) * 4);
    put16(out, 4);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    const double pi = std::acos(-1.0);
    for (std::uint32_t n = 0; n < frames; ++n) {
        const double t = double(n) / rate;
        double sample = 0;
        for (const Tone &tone : tones) {
            const double local = t - tone.start;
            if (local < 0 || local > tone.length)
                continue;
            const double progress = local / tone.length;
            const double frequency = tone.frequency + (tone.endFrequency - tone.frequency) * progress;
            const double envelope = std::min(1.0, local / 0.01) * std::exp(-4.0 * progress);
            sample += 0.35 * envelope * std::sin(2 * pi * frequency * local);
        }
        const auto value = std::int16_t(std::lround(std::clamp(sample, -1.0, 1.0) * 32767));
        put16(out, std::uint16_t(value)); // left
        put16(out, std::uint16_t(value)); // right
    }
    return bool(out);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sounds <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool written = writeWave(folder + "/warning.wav", 44100, 2.0, {{0.0, 0.9, 880, 860}, {0.45, 1.5, 660, 640}})
        && writeWave(folder + "/error.wav", 48000, 1.31, {{0.0, 1.31, 220, 150}})
        && writeWave(folder + "/ok.wav", 44100, 1.62, {{0.0, 0.7, 523, 523}, {0.35, 1.2, 784, 784}});
    if (!written) {
        std::fprintf(stderr, "make-sounds: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
