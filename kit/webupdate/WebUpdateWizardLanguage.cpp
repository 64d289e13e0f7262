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
};

} // namespace

// Creates the six language objects of the wizard and fills their texts by name. The objects come
// in a fixed order, are told apart by object name, and belong to parent if one is given. setText
// accepts both the designed texts, which are Qt properties, and the few plain members listed in
// OwnTexts.
QList<WebUpdateWizardLanguage *> WebUpdateWizardLanguage::createAll(QObject *parent)
{
    QList<WebUpdateWizardLanguage *> languages;
    for (const char *name : {"WebUpdateWizardPortugese", "WebUpdateWizardGerman", "WebUpdateWizardEnglish",
                             "WebUpdateWizardSpanish", "WebUpdateWizardFrench", "WebUpdateWizardItalian"}) {
        languages << new WebUpdateWizardLanguage(parent);
        languages.last()->setObjectName(QLatin1String(name));
    }
    return languages;
}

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
    // Inherited properties have indexes below propertyOffset, and an unknown name gives -1, so
    // "objectName" or a misspelt name changes nothing.
    if (index >= meta->propertyOffset())
        meta->property(index).write(this, text);
}
