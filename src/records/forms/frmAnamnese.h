#pragma once
// TAnamnese: one patient's anamnesis ("D") or propaedeutics ("E") texts, newest first, with the
// selected text read-only under "Detalhes". "Nova" and "Alterar" open the text editor
// (TAnamneseEvoluir) on the shared dsAnamnese; a text is changed only by its doctor and until
// 12:00 of the day after it was written. After the editor the list is read again and the text
// shown is the stored one. Opened modally with the patient, the kind ("D" anamnesis, "E"
// propaedeutics) and the opener's appointment handed to the editor (0: none):
//   RegisteredForms::openModal(Aberturas::kAnamnese, {.AnamTipo = "D", .PacCodigoIDAnam = pac, .ConCodigoAnam = 0});
#include "Aberturas.h"

#include <QDialog>
#include <QPointer>

#include "ProntuarioFormulariosVizinhos.h"

class Dataset;
class DatasetGrid;
class QLabel;
class QPushButton;
class QTableView;
class QTextEdit;
class TPatientStrip;

class TAnamnese : public QDialog
{
    Q_OBJECT
public:
    explicit TAnamnese(const Aberturas::Anamnese &abertura, QWidget *parent = nullptr);

    const Aberturas::Anamnese &abertura() const { return m_abertura; }

    void btnNovaClick();
    void btnAlteraClick();
    void btnImprimirClick();
    void btnEscalaMorseClick();

    QLabel *lbtitulo = nullptr;
    TPatientStrip *faixaPaciente = nullptr;
    QTableView *GrListaAnamnese = nullptr;
    QTextEdit *memTexto = nullptr;
    QPushButton *btnNova = nullptr;
    QPushButton *btnAltera = nullptr;
    QPushButton *btnEscalaMorse = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnFechar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void abrir();
    void mostraTexto();
    void atualizaEstados();
    void abreEditor();
    void releLista(qint64 anId);

    Dataset *m_paciente;
    DatasetGrid *m_grid = nullptr;
    bool m_shown = false;
    Aberturas::Anamnese m_abertura;
};

namespace frmAnamnese {
inline QPointer<TAnamnese> Anamnese;
} // namespace frmAnamnese
