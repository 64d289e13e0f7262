// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// The yardstick for the program's start-up: a plain Qt window with the same
// kinds of widgets (a menu bar, labels, an entry field, buttons, a table view
// over an SQLite file, a line chart), made the simplest way. SIGTERM kills
// it; built as minimal-window-closing, SIGTERM ends its event loop instead,
// and the window, the application and its libraries are torn down as in a
// program that closes properly.

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QValueAxis>

#ifdef MINIMAL_CLOSES_ON_SIGTERM
#include <QSocketNotifier>

#include <csignal>
#include <unistd.h>

namespace {

int termPipe[2];

void onTerm(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(termPipe[1], &byte, 1);
}

} // namespace
#endif

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
#ifdef MINIMAL_CLOSES_ON_SIGTERM
    if (::pipe(termPipe) != 0)
        return 1;
    QSocketNotifier term(termPipe[0], QSocketNotifier::Read);
    QObject::connect(&term, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGTERM, onTerm);
#endif
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(QCoreApplication::applicationDirPath() + QStringLiteral("/minimal.db"));
    db.open();
    QSqlQuery(db).exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS numero (ocorrencia INTEGER, calculo CHAR(100), valor DOUBLE)"));
    QSqlTableModel rows(nullptr, db);
    rows.setTable(QStringLiteral("numero"));
    rows.select();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), &window, &QWidget::close);
    QMenu *languages = window.menuBar()->addMenu(QStringLiteral("&Language"));
    for (const char *language : {"Deutsch", "English", "Español", "Français", "Italiano", "Português"})
        languages->addAction(QString::fromUtf8(language));
    QMenu *help = window.menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&What is it"));
    help->addAction(QStringLiteral("&Updates"));
    help->addAction(QStringLiteral("&About"));

    auto *central = new QWidget;
    auto *layout = new QGridLayout(central);
    layout->addWidget(new QLabel(QStringLiteral("Results:")), 0, 0);
    auto *table = new QTableView;
    table->setModel(&rows);
    layout->addWidget(table, 1, 0, 3, 1);
    layout->addWidget(new QLabel(QStringLiteral("Enter a number:")), 0, 1);
    layout->addWidget(new QLineEdit, 1, 1);
    layout->addWidget(new QPushButton(QStringLiteral("Calculate")), 2, 1);
    layout->addWidget(new QPushButton(QStringLiteral("Print chart")), 3, 1);

    auto *chart = new QChart;
    auto *series = new QLineSeries;
    chart->addSeries(series);
    auto *x = new QValueAxis;
    auto *y = new QValueAxis;
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    chart->legend()->hide();
    auto *view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(view, 4, 0, 1, 2);
    layout->setRowStretch(4, 1);

    window.setCentralWidget(central);
    window.resize(667, 667);
    window.show();
    return app.exec();
}
