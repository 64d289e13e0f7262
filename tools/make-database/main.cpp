// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Writes a new plain SQLite database holding the empty result table:
//   make-database <file>

#include "EmptyDatabase.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: make-database FILE\n", stderr);
        return 2;
    }
    if (const Result<> made = CreateEmptyDatabase(QString::fromLocal8Bit(argv[1])); !made) {
        std::fprintf(stderr, "make-database: %s\n", qUtf8Printable(made.error().english()));
        return 1;
    }
    return 0;
}
