// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QList>

class QObject;
class WebUpdateWizardLanguage;

// The update wizard's languages, one for each of InterfaceLanguages in the
// order of the language numbers and named by it (WebUpdateWizardPortugese
// ... WebUpdateWizardItalian), filled from the wizard's translation table:
// its free texts by name, its locales.
QList<WebUpdateWizardLanguage *> CreateWizardLanguages(QObject *parent);
