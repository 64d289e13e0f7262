// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "WebUpdateWizardLanguage.h"

#include <QMetaProperty>

namespace {

// The texts that are no properties: a translator of the wizard sees only the
// designed ones.
const std::pair<QLatin1String, QString WebUpdateWizardLanguage::*> OwnTexts[] = {
    {QLatin1String("LookingForUpdate"), &WebUpdateWizardLanguage::LookingForUpdate},
    {QLatin1String("FetchingText"), &WebUpdateWizardLanguage::FetchingText},
    {QLatin1String("DownloadCancelled"), &WebUpdateWizardLanguage::DownloadCancelled},
    {QLatin1String("CheckCancelled"), &WebUpdateWizardLanguage::CheckCancelled},
    {QLatin1String("NoNetworkModule"), &WebUpdateWizardLanguage::NoNetworkModule},
    {QLatin1String("NoTrustedKey"), &WebUpdateWizardLanguage::NoTrustedKey},
    {QLatin1String("CannotFetchFile"), &WebUpdateWizardLanguage::CannotFetchFile},
    {QLatin1String("FileNotAsAnnounced"), &WebUpdateWizardLanguage::FileNotAsAnnounced},
    {QLatin1String("CannotWriteFile"), &WebUpdateWizardLanguage::CannotWriteFile},
    {QLatin1String("CannotReplaceFile"), &WebUpdateWizardLanguage::CannotReplaceFile},
    {QLatin1String("ModuleDoesNotWork"), &WebUpdateWizardLanguage::ModuleDoesNotWork},
    {QLatin1String("FileNotReplaceable"), &WebUpdateWizardLanguage::FileNotReplaceable},
    {QLatin1String("NothingInstalled"), &WebUpdateWizardLanguage::NothingInstalled},
    {QLatin1String("InstallFailed"), &WebUpdateWizardLanguage::InstallFailed},
    {QLatin1String("LabelledValue"), &WebUpdateWizardLanguage::LabelledValue},
    {QLatin1String("NoTextViewer"), &WebUpdateWizardLanguage::NoTextViewer},
};

} // namespace

void WebUpdateWizardLanguage::setText(const QString &name, const QString &text)
{
    for (const auto &[ownName, member] : OwnTexts) {
        if (name == ownName) {
            this->*member = text;
            return;
        }
    }
    const QMetaObject *meta = metaObject();
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    if (index >= meta->propertyOffset())
        meta->property(index).write(this, text);
}
