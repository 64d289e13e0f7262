// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>
#include <QStringList>

// The main window's message list: thirteen texts in the active language, in
// this order (named after their English texts). The translation tables fill
// the list by position, so the order is part of their format.
enum class MessageItem {
    On,                    // "On" 14/12/24, first word of a log entry
    At,                    // "at" 16:41:07
    NumberEntered,         // "Number entered:"
    TotalCalculations,     // "Total calculations:"
    CalculationsPerformed, // "Number of calculations performed:"
    LogFileUpdated,        // "The file '' collatz.txt '' was updated on the computer."
    GraphForNumber,        // "Graph for number"
    Information,           // "Information", the title of the update notice
    NewVersionAvailable,   // shown nowhere
    UpdateNow,             // shown nowhere
    ProgramUpdate,         // shown nowhere
    NoNewVersion,          // "There is no new version."
    ProgramUpToDate,       // "The program is up to date."
};

// The list as the main window is designed with it, in Portuguese, until the
// translation tables give it another language.
inline const QStringList &DesignedMessages()
{
    static const QStringList texts{
        QStringLiteral("Em"),
        QStringLiteral("às"),
        QStringLiteral("Número digitado:"),
        QStringLiteral("Total de cálculos:"),
        QStringLiteral("Número de cálculos efectuados:"),
        QStringLiteral("Foi actualizado o ficheiro ''collatz.txt'' no computador."),
        QStringLiteral("Gráfico para o número"),
        QStringLiteral("Informação"),
        QStringLiteral("Está disponível uma nova versão."),
        QStringLiteral("Actualizar agora?"),
        QStringLiteral("Actualização do programa"),
        QStringLiteral("Não existe nova versão."),
        QStringLiteral("O programa está actualizado."),
    };
    return texts;
}

// Item `item` of a message list; empty when the list is too short.
inline QString MessageText(const QStringList &messages, MessageItem item)
{
    return messages.value(int(item));
}
