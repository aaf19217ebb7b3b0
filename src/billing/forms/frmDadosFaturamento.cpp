/*
 * Shows three fields of dsOperadora's current row as clickable labels and copies the clicked one
 * to the clipboard, with a short notice that it was done. A data link keeps the labels in step
 * with the row, while a click reads the dataset itself. Clicks arrive through an event filter,
 * since a QLabel has no click signal, and end in copia(), which shows the notice and starts the
 * timer that hides it. DmClinica must exist before the window is made, because the constructor
 * links to its dataset.
 */
#include "frmDadosFaturamento.h"

#include "DataBindings.h"
#include "Dataset.h"
#include "DeferredTimer.h"
#include "DmClinicaDados.h"
#include "Guarded.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

TDadosFaturamento::TDadosFaturamento(QWidget *parent) : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("DadosFaturamento"));
    setWindowTitle(QStringLiteral("Dados Faturamento"));
    auto *root = new QVBoxLayout(this);

    lbCabecalho = new QLabel(QStringLiteral("CLIQUE NO TEXTO PARA COPIAR"), this);
    lbCabecalho->setObjectName(QStringLiteral("lbCabecalho"));
    QFont negrito = lbCabecalho->font();
    negrito.setBold(true);
    lbCabecalho->setFont(negrito);
    root->addWidget(lbCabecalho);

    auto *grade = new QGridLayout;
    auto valor = [&](const char *nome, const QString &rotulo, int linha) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setStyleSheet(QStringLiteral("color: blue;"));
        l->setCursor(Qt::PointingHandCursor);
        l->setTextInteractionFlags(Qt::NoTextInteraction);
        l->installEventFilter(this);
        grade->addWidget(new QLabel(rotulo, this), linha, 0);
        grade->addWidget(l, linha, 1);
        return l;
    };
    DBText3 = valor("DBText3", QStringLiteral("Site"), 0);
    DBText4 = valor("DBText4", QStringLiteral("Usuário"), 1);
    DBText5 = valor("DBText5", QStringLiteral("Senha"), 2);
    root->addLayout(grade);

    lbMessage = new QLabel(QStringLiteral("TEXTO COPIADO"), this);
    lbMessage->setObjectName(QStringLiteral("lbMessage"));
    lbMessage->setFont(negrito);
    lbMessage->setStyleSheet(QStringLiteral("color: maroon;"));
    lbMessage->setVisible(false);
    root->addWidget(lbMessage);

    Timer1 = new ProgramTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The notice stays for 2000 ms, that is two seconds, counted from the start in copia().
    Timer1->setInterval(2000);
    Forms::connectHandler(Timer1, &ProgramTimer::timeout, this, &TDadosFaturamento::Timer1Timer);

    // the operator list's current row, shown as it moves
    link = new DataLink(DmClinica->dsOperadora, this);
    link->setAutoEdit(false);
    link->bind(DBText3, QStringLiteral("Con_SiteFaturamento"));
    link->bind(DBText4, QStringLiteral("Con_Usuario"));
    link->bind(DBText5, QStringLiteral("Con_Senha"));
}

bool TDadosFaturamento::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on the release of the left button only. The handlers are called directly here, not
    // through connectHandler, so each is wrapped in Forms::guarded. The event is then passed on as
    // usual.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == DBText3)
            Forms::guarded([this] { DBText3Click(); });
        else if (watched == DBText4)
            Forms::guarded([this] { DBText4Click(); });
        else if (watched == DBText5)
            Forms::guarded([this] { DBText5Click(); });
    }
    return QWidget::eventFilter(watched, event);
}

void TDadosFaturamento::showEvent(QShowEvent *event)
{
    // FormShow
    Timer1->stop();
    // The same window is hidden and shown again, so a notice left from the last time is cleared,
    // and its timer stopped, before the window appears.
    lbMessage->setVisible(false);
    QWidget::showEvent(event);
}

void TDadosFaturamento::DBText3Click()
{
    copia(QStringLiteral("Con_SiteFaturamento"));
}

void TDadosFaturamento::DBText4Click()
{
    copia(QStringLiteral("Con_Usuario"));
}

void TDadosFaturamento::DBText5Click()
{
    copia(QStringLiteral("Con_Senha"));
}

void TDadosFaturamento::copia(const QString &campo)
{
    Dataset *ops = DmClinica->dsOperadora;
    // A closed or empty dataset has no row to read, so the text is then empty.
    const QString texto = ops->isOpen() && !ops->isEmpty() ? ops->value(campo).toString() : QString();
    QGuiApplication::clipboard()->setText(texto);
    Timer1->start();
    lbMessage->setVisible(true);
}

void TDadosFaturamento::Timer1Timer()
{
    // Stopping at the first tick makes the timer run once per copy; otherwise it would keep firing
    // every two seconds.
    Timer1->stop();
    lbMessage->setVisible(false);
}
