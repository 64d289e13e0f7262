// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Message.h"
#include "ProgramTranslators.h"

// A message as the program's boxes show it in a language: what a test
// expects to read in a box. Needs an application, and no program running.
inline QString ShownIn(LanguageNumber language, const Message &message)
{
    const ProgramTranslators translators(language);
    return message.text();
}
