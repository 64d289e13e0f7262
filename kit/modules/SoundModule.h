// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QtPlugin>

#include <memory>

class QUrl;

// Plays one sound at a time: a new sound cuts the one still playing. Never
// waits for the sound, and is silent where no sound can be played.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QUrl &source) = 0;
};

// The module "quillora-sound".
class SoundModule
{
public:
    virtual ~SoundModule() = default;
    virtual std::unique_ptr<SoundPlayer> createPlayer() = 0;
};

#define SoundModule_iid "org.quillora.SoundModule/1"
Q_DECLARE_INTERFACE(SoundModule, SoundModule_iid)
