#pragma once
// The wait for the user's consent to the cloud drive: "Aguardando código de autorização..." with
// "Cancelar", while the browser comes back to the sign-in's listener on 127.0.0.1. It closes by
// itself once the listener decided (DriveEsperaCodigo: the code, or "fail").
#include "DriveAutorizacao.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TGoogleDrive;

class TAuthWaitDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TAuthWaitDlg(const DriveConsentimento &consentimento, int limiteMs = DriveEsperaCodigo::kLimiteMs,
                          QWidget *parent = nullptr);
    QString resultado() const;

    QLabel *MainLbl = nullptr;
    QPushButton *CancelBtn = nullptr;
    DriveEsperaCodigo *Server = nullptr;
};

namespace frmAuthWaitDialog {

// Shows the wait: the code, "fail", or "cancel" (the button, or the window closed).
QString ShowAuthWait(const DriveConsentimento &consentimento, int limiteMs = DriveEsperaCodigo::kLimiteMs);

// The client's code request as the program answers it: the consent page opened in the user's
// browser (Desktop), then the wait.
void OnAuthCodeRequest(TGoogleDrive &drive, const DriveConsentimento &consentimento, QString &code);

} // namespace frmAuthWaitDialog
