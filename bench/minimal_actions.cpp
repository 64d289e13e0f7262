// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// The yardstick for the program's actions: a plain Qt window with a menu
// bar, a table view over an SQLite file and a line chart, doing the least
// work each action needs, the simplest way. Calculate writes the trajectory
// into the table in one transaction, reloads the table's model, replaces
// the chart's series, appends one line to a log and syncs it. Help > About
// shows a dialog with a rich-text browser (the document given as HTML in
// the argument's file) and OK. The controls sit where the program's do, so
// that one click lands on the same button in both.
//
// Built as minimal-actions-each-step, it commits each step on its own before
// the next is computed, as the program must, with the program's connection
// settings (exclusive lock, journal in memory, no sync): the difference
// between the two is what committing each step costs.
//
// Usage: minimal-actions ABOUT_HTML

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QFile>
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
#include <QTextBrowser>
#include <QValueAxis>

#include <unistd.h>

namespace {

struct Window
{
    QSqlTableModel *rows;
    QLineSeries *series;
    QValueAxis *x;
    QValueAxis *y;
    QLineEdit *entry;
    QLabel *total;
    QString log;
};

void calculate(Window &w)
{
    const QString entry = w.entry->text();
    qint64 value = entry.toLongLong();
    QList<QPointF> points;
    QSqlDatabase db = QSqlDatabase::database();
#ifndef MINIMAL_COMMITS_EACH_STEP
    db.transaction();
#endif
    QSqlQuery query(db);
    query.exec(QStringLiteral("DELETE FROM numero"));
    query.prepare(QStringLiteral("INSERT INTO numero (ocorrencia,calculo,valor) VALUES (:i1,:i2,:i3)"));
    int step = 0;
    while (value > 1) {
        const qint64 before = value;
        value = (value & 1) ? 3 * value + 1 : value / 2;
        ++step;
        query.bindValue(QStringLiteral(":i1"), step);
        query.bindValue(QStringLiteral(":i2"),
                        (before & 1) ? QStringLiteral("3 * %1 + 1").arg(before) : QStringLiteral("%1 / 2").arg(before));
        query.bindValue(QStringLiteral(":i3"), double(value));
        query.exec();
        points.append(QPointF(step, double(value)));
    }
#ifndef MINIMAL_COMMITS_EACH_STEP
    db.commit();
#endif

    w.rows->select();
    while (w.rows->canFetchMore())
        w.rows->fetchMore();
    double highest = 1;
    for (const QPointF &point : points)
        highest = qMax(highest, point.y());
    w.x->setRange(0, step);
    w.y->setRange(0, highest);
    w.series->replace(points);

    QFile log(w.log);
    if (log.open(QIODevice::WriteOnly | QIODevice::Append)) {
        log.write(QStringLiteral("Number entered: %1, calculations: %2\r\n").arg(entry).arg(step).toLatin1());
        log.flush();
        ::fsync(log.handle());
    }
    w.total->setText(QStringLiteral("Number of calculations performed: %1").arg(step));
}

void about(QWidget *parent, const QString &htmlFile)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("About"));
    dialog.setFixedSize(348, 339);
    auto *browser = new QTextBrowser(&dialog);
    browser->setGeometry(8, 124, 333, 177);
    QFile html(htmlFile);
    if (html.open(QIODevice::ReadOnly))
        browser->setHtml(QString::fromUtf8(html.readAll()));
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setGeometry(266, 307, 75, 25);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.exec();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString aboutHtml = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString folder = QCoreApplication::applicationDirPath();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(folder + QStringLiteral("/minimal.db"));
    db.open();
#ifdef MINIMAL_COMMITS_EACH_STEP
    for (const char *pragma : {"PRAGMA locking_mode=EXCLUSIVE", "PRAGMA journal_mode=MEMORY", "PRAGMA synchronous=OFF"})
        QSqlQuery(db).exec(QLatin1String(pragma));
#endif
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
    help->addAction(QStringLiteral("&About"), &window, [&] { about(&window, aboutHtml); });

    auto *central = new QWidget;
    central->setFixedSize(667, 647);
    (new QLabel(QStringLiteral("Results:"), central))->move(6, 5);
    auto *table = new QTableView(central);
    table->setModel(&rows);
    table->setGeometry(6, 23, 417, 203);
    auto *total = new QLabel(central);
    total->setGeometry(6, 237, 270, 27);
    (new QLabel(QStringLiteral("Enter a number:"), central))->move(446, 5);
    auto *entry = new QLineEdit(central);
    entry->setGeometry(446, 23, 105, 22);
    auto *calculateButton = new QPushButton(QStringLiteral("Calculate"), central);
    calculateButton->setGeometry(446, 57, 105, 25);
    (new QPushButton(QStringLiteral("Print chart"), central))->setGeometry(446, 95, 105, 25);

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
    auto *view = new QChartView(chart, central);
    view->setRenderHint(QPainter::Antialiasing);
    view->setGeometry(0, 258, 667, 389);

    Window w{&rows, series, x, y, entry, total, folder + QStringLiteral("/minimal.txt")};
    QObject::connect(calculateButton, &QPushButton::clicked, [&w] { calculate(w); });

    window.setCentralWidget(central);
    window.show();
    return app.exec();
}
