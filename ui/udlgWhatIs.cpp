#include "udlgWhatIs.h"

#include "InfoWindow.h"
#include "WindowTranslation.h"
#include "Placement.h"
#include "siLangDispatcher.h"

#include <QPushButton>
#include <QTextEdit>

TdlgWhatIs::TdlgWhatIs(TsiLangDispatcher *dispatcher, QWidget *parent)
    : QDialog(parent)
    , m_dispatcher(dispatcher)
{
    setObjectName(QStringLiteral("dlgWhatIs"));
    setWindowTitle(QStringLiteral("Conjectura de Collatz - o que é ..."));
    InfoWindow::SetUpFixedDialog(this, QSize(411, 368));

    reInfo = InfoWindow::MakeDocumentBox("reInfo", this);
    reInfo->setGeometry(0, 0, 411, 329);
    QPalette background = reInfo->palette();
    background.setColor(QPalette::Base, palette().color(QPalette::Window));
    reInfo->setPalette(background);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(328, 335, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    siLang = TranslateWindow(this, dispatcher, [this](QObject *, const QString &path, const QVariant &value) {
        return ResolveWindowPath(this, path, value);
    });
    FormCreate();
}

void TdlgWhatIs::FormCreate()
{
    InfoWindow::LoadDocument(reInfo, QStringLiteral("INFO"), m_dispatcher->ActiveLanguage());
}

void TdlgWhatIs::Open(TsiLangDispatcher *dispatcher, QWidget *parent)
{
    TdlgWhatIs window(dispatcher, parent);
    CentreOnDesktop(&window);
    window.exec();
}
