// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Message.h"
#include "ProgramTranslators.h"
#include "SystemCause.h"

// A message as the program's boxes show it in a language: what a test
// expects to read in a box. Needs an application, and no program running.
inline QString ShownIn(LanguageNumber language, const Message &message)
{
    const ProgramTranslators translators(language);
    return message.text();
}

// The protected files' and the log's failure to create a file, with the
// system's cause.
inline Message cannotCreate(const QString &path, int error)
{
    return Message("Cannot create file \"%1\". %2.").arg(path).arg(SystemCause(error));
}
