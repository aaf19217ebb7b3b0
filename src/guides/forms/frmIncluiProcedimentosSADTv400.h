#pragma once
// "Procedimentos de Guias SADT": adds executed-procedure lines to the TISS 4.00 guide open in an
// editor (one line of quantity 1 per unit) and removes them. The calling editor gives the dialog
// its lines and guide when it opens it:
//
//   frmIncluiProcedimentosSADTv400::abre(this, {QStringLiteral("C"), medId, opId, dsExecutados, guId, data, lote});
//   // then: refresh the lines, number SeqRef, re-sum and reprice the guide
//
// Each "Salvar" writes its units in one transaction that locks the guide and refuses a guide in
// a lot; each unit is priced with the lines written before it (the 4.00 repeat count).
#include "LinhaProcedimento.h"
#include "LinhasGuiaConsultas.h"
#include "ProcedimentosSADTTela.h"

#include <QDate>
#include <QPointer>
#include <QString>

class Dataset;
class DatasetGrid;
class TIncluiProcedimentosSADTv400;

namespace frmIncluiProcedimentosSADTv400 {

// The dialog's opening: the calling editor's origin and proposals, and what the dialog needs of
// it: its lines dataset (dsExecutados, the guide's lines with Qtde > 0, shown by the lower grid
// and read again after every write), the key and date of its edited guide row (dsGuiaEdit) and
// the lot of its displayed guide row (dsGuia), which do not change while the dialog shows.
struct Abertura
{
    QString origem;                      // SOrigemChamadaS
    qint64 medIdProposto = 0;            // the professional proposed for the lines
    qint64 opId = 0;                     // OpIDBuscaChamada
    Dataset *linhasExecutadas = nullptr; // the editor's lines; not owned
    qint64 guiaId = 0;
    QDate guiaData;
    qint64 guiaCodigoLote = 0;
};

inline QPointer<TIncluiProcedimentosSADTv400> IncluiProcedimentosSADTv400;

// The statement of an editor's lines dataset (parameter pGuiID).
inline const QString kSqlExecutados = LinhasGuiaConsultas::sqlExecutados();

// The opening protocol: creates the dialog on the editor's lines, presets the proposed
// professional and degree "12 Clínico", sets the operator, runs it modally and frees it.
void abre(QWidget *parent, const Abertura &abertura);

} // namespace frmIncluiProcedimentosSADTv400

class TIncluiProcedimentosSADTv400 : public ProcedimentosSADTTela
{
public:
    explicit TIncluiProcedimentosSADTv400(QWidget *parent = nullptr);
    ~TIncluiProcedimentosSADTv400() override;

    // Points the dialog and its lower grid at the calling editor's guide and lines.
    void ligaEditor(const frmIncluiProcedimentosSADTv400::Abertura &abertura);
    void Button1Click() override;

protected:
    qint64 cliIdBusca() const override;
    qint64 opIdBusca() const override { return m_editor.opId; }
    LinhaProcedimento::RegrasLinha regrasLinha() const override;
    void grava() override;
    LinhaProcedimento::PrecoUnidade calculaPreco(const LinhaProcedimento::EntradaUnidade &e) override;

private:
    frmIncluiProcedimentosSADTv400::Abertura m_editor; // the calling editor's guide and lines
    DatasetGrid *m_grade2 = nullptr;
};
