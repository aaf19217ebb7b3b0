/*
 * Sends the user to the consent page in the browser and holds a modal dialog until the sign-in is
 * decided or given up. The dialog owns the object that waits for the code; its signal accepts the
 * dialog, the button rejects it, and the dialog's result then decides which text goes back to the
 * caller.
 */
#include "frmAuthWaitDialog.h"

#include "Desktop.h"
#include "Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

TAuthWaitDlg::TAuthWaitDlg(const DriveConsentimento &consentimento, int limiteMs, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TAuthWaitDlg"));
    setWindowTitle(QStringLiteral("Google Drive"));
    MainLbl = new QLabel(QStringLiteral("Aguardando código de autorização..."), this);
    MainLbl->setObjectName(QStringLiteral("MainLbl"));
    CancelBtn = new QPushButton(QStringLiteral("Cancelar"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MainLbl);
    layout->addLayout(botoes);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    Server = new DriveEsperaCodigo(consentimento.listener, consentimento.state, limiteMs, this);
    Server->setObjectName(QStringLiteral("Server"));
    // The dialog comes to the front before accept(), because accept() hides it and ends the modal
    // loop.
    connect(Server, &DriveEsperaCodigo::decidiu, this, [this] {
        raise();
        activateWindow();
        accept();
    });
}

QString TAuthWaitDlg::resultado() const
{
    // Closing the window leaves the result at Rejected, just like the button, so both give
    // "cancel".
    return result() == QDialog::Accepted ? Server->resultado() : QStringLiteral("cancel");
}

namespace frmAuthWaitDialog {

QString ShowAuthWait(const DriveConsentimento &consentimento, int limiteMs)
{
    TAuthWaitDlg dialogo(consentimento, limiteMs);
    Dialogs::execModal(&dialogo);
    return dialogo.resultado();
}

void OnAuthCodeRequest(TGoogleDrive &, const DriveConsentimento &consentimento, QString &code)
{
    code.clear();
    // The page has to be opened first: ShowAuthWait blocks until the dialog closes.
    Desktop::openUrl(QUrl(consentimento.url));
    code = ShowAuthWait(consentimento);
}

} // namespace frmAuthWaitDialog
