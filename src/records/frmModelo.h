#pragma once
// TModelo: the modal form in which a doctor writes one document of one appointment (a
// prescription, a certificate, an exam-request justification or an attendance certificate),
// usually from a saved model whose placeholders are filled with the appointment's patient,
// doctor and appointment data. The document is one row of evolucao per appointment and kind,
// edited through the shared dsEvolucao; it is saved, printed and saved as a new model.
//
// Opener (the agenda, once it found the appointment's patient), through the form registry:
//   frmModelo::TipoChamada = QStringLiteral("R");     // R, A, J or C (DocumentKind)
//   frmModelo::CodConsultaModelo = conCodigo;         // the appointment's Con_Codigo
//   RegisteredForms::openModal(QStringLiteral("TModelo"));
// Patient, doctor and appointment are read by the appointment's code in the session clinic:
// the form never follows a shared list's current row.
#include <QDialog>
#include <QPointer>
#include <QString>

#include "DocumentPlaceholders.h"

class DataLink;
class QLabel;
class QPushButton;
class TModelBar;
class TPatientStrip;

namespace RichEdit {
class TRichEditorFrame;
}

class TModelo : public QDialog
{
    Q_OBJECT
public:
    explicit TModelo(QWidget *parent = nullptr);
    ~TModelo() override;

    // The operations of the form, under their names.
    void FormShow();
    void btnCarregaModeloClick();
    void btnCadastraClick();
    void btnSalvaClick();
    void btnSalvaModeloClick();
    void btnImprimeClick();
    void btnFecharClick();
    // Refresh hook of the signature panel, run at the end of the opening; the panel is
    // shown only once something was put in it.
    void AtualizaAssinaturaEnvioEmail();

    QLabel *lbtitulo = nullptr;
    TModelBar *barraModelos = nullptr;
    TPatientStrip *faixaPaciente = nullptr;
    RichEdit::TRichEditorFrame *editor = nullptr;
    QPushButton *btnSalvaModelo = nullptr;
    QWidget *pnlAssinatura = nullptr; // beside the editor: the signature panel's place

    // What the form was opened for (read at opening).
    const DocumentPlaceholders::Fontes &fontes() const { return m_fontes; }
    QString tipo() const { return m_tipo; }
    qint64 conCodigo() const { return m_conCodigo; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    // "Salvar": false when nothing was stored.
    bool salvar();
    void abrirDocumento();
    QVariant medicoDaConsulta() const;

    DataLink *m_link = nullptr;
    DocumentPlaceholders::Fontes m_fontes;
    QString m_tipo;
    qint64 m_conCodigo = 0;
    bool m_shown = false;
};

namespace frmModelo {
// Set by the opener before the form is shown.
inline QString TipoChamada;          // the DocumentKind letter: R, A, J or C
inline qint64 CodConsultaModelo = 0; // the appointment's Con_Codigo
inline QPointer<TModelo> Modelo;
} // namespace frmModelo
