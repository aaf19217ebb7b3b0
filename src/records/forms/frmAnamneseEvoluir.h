#pragma once
// TAnamneseEvoluir: the modal editor of one anamnesis ("D") or exam ("E") text of a patient,
// on the shared dsAnamnese, from the logged doctor's and the clinic's models with their
// placeholders filled. The patient's anamnesis list opens it on a row it inserted (An_ID -1
// query, then insert) or put into edit mode:
//   RegisteredForms::openModal(Aberturas::kAnamneseEvoluir,
//                              {.AnamEvoluiTipo = "D", .AnmPacCodigo = pac, .AnmConCodigo = con});
// The appointment placeholders are filled only from the appointment named (read by its code
// in the session clinic), never from the agenda's current row. Closing without saving cancels
// the pending insert or change: the stored row is current again.
#include <QDialog>
#include <QPointer>
#include <QString>

#include "Aberturas.h"
#include "DocumentoVariaveis.h"

class DataLink;
class Dataset;
class QLabel;
class QPushButton;
class TModelBar;
class TPatientStrip;

namespace RichEdit {
class TRichEditorFrame;
}

class TAnamneseEvoluir : public QDialog
{
    Q_OBJECT
public:
    explicit TAnamneseEvoluir(const Aberturas::AnamneseEvoluir &abertura, QWidget *parent = nullptr);
    const Aberturas::AnamneseEvoluir &abertura() const { return m_abertura; }

    void FormShow();
    void btnCarregaModeloClick();
    void btnCadastraClick();
    void btnSalvaClick();
    void btnSalvaModeloClick();
    void btnImprimeClick();
    void btnFecharClick();
    // The signature panel's refresh: this form has none.
    void AtualizaAssinaturaEnvioEmail() {}

    QLabel *lbtitulo = nullptr;
    TModelBar *barraModelos = nullptr;
    TPatientStrip *faixaPaciente = nullptr;
    RichEdit::TRichEditorFrame *editor = nullptr;
    QPushButton *btnSalvaModelo = nullptr;

    Dataset *dsVestrelPacienteP() const { return m_paciente; }
    const DocumentoVariaveis::Fontes &fontes() const { return m_fontes; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QVariant medicoLogado() const;
    void dPacienteDataChange();

    Dataset *m_paciente;
    DataLink *m_link = nullptr;
    DocumentoVariaveis::Fontes m_fontes;
    Aberturas::AnamneseEvoluir m_abertura;
    QString m_tipo;
    bool m_shown = false;
};

namespace frmAnamneseEvoluir {
inline QPointer<TAnamneseEvoluir> AnamneseEvoluir;
} // namespace frmAnamneseEvoluir
