// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QList>

class QObject;
class WebUpdateWizardLanguage;

// The update wizard's six languages, WebUpdateWizardPortugese ...
// WebUpdateWizardItalian in the order of the language numbers, filled from
// the wizard's translation table: its free texts by name, its locales.
QList<WebUpdateWizardLanguage *> CreateWizardLanguages(QObject *parent);
